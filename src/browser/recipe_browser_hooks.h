#pragma once
// The recipe browser's answer to the main window's hooks; installed when
// the library is linked in (tests that replaced them put them back).

#include "shell/recipe_window_hooks.h"

RecipeWindowHooks& recipeBrowserHooks();
