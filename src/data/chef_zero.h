#pragma once
// Chef 0 stands for "no chef named": a new recipe when the default chef is
// not in the list, a text recipe without a source line, a received recipe
// without a chef. Every recipe search joins the recipe to its chef, so a
// recipe given chef 0 needs that row, which the chef purge removes when no
// recipe names it.

// Chef 0's name when its row has to be made again.
inline constexpr const char* ChefZeroName = "Cookvault";

// Adds chef 0 (selected, so that searches take it) when it is missing, in
// the caller's transaction; returns 0. The database's errors reach the caller.
long fctChefZero();
