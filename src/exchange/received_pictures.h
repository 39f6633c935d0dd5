#pragma once
// Received pictures go into Photos/ without ever replacing the user's own.

#include <string>

struct PlacedPicture {
  std::string name;      // the picture's name in Photos/; "" when not placed
  bool created = false;  // a new file was made there
  bool refused = false;  // it never can be: no picture, or no name left for it
};

// Places a copy of the received picture Inbox/`name` in Photos/: under its
// own name when that is free or holds the same bytes, else under the first
// free name of cake1.jpg, cake12.jpg, cake123.jpg ... that a recipe can hold
// (30 characters). Not placed: a file missing from Inbox/ or that cannot be
// copied now, and (refused) a name that is not a bare file name, a file that
// is no picture, no free name. The inbox file stays; the caller deletes it
// once the recipe naming it is stored.
PlacedPicture fctPlaceReceivedPicture(const std::string& name);
// True when fctPlaceReceivedPicture would refuse Inbox/`name`, which is
// there; nothing is written.
bool fctReceivedPictureRefused(const std::string& name);
