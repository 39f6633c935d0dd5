#pragma once
// A file system that will not let go of a claimed inbox file: while
// refused, every removal of a "*.taken" file fails as a denied one does.

namespace testing_support {

void refuseRemovingClaims(bool refuse);

}  // namespace testing_support
