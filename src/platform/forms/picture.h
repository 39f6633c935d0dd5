#pragma once
// A loaded picture (StdPicture): shared, immutable, sized in twips. The print
// layer takes it as well (PictureToDraw); picture_qt.h gives it the image.

#include <memory>
#include <string>

namespace vb {

namespace detail {
struct PictureData;
}

class Picture {
 public:
  Picture() = default;
  bool isNone() const { return !data_; }
  explicit operator bool() const { return !isNone(); }
  // Natural size in twips (pixels x 15); 0 for no picture.
  double Width() const;
  double Height() const;
  // The file it came from ("" for resources and no picture).
  const std::string& sourcePath() const;
  bool operator==(const Picture& o) const { return data_ == o.data_; }

  // Layer internals.
  explicit Picture(std::shared_ptr<const detail::PictureData> d) : data_(std::move(d)) {}
  const detail::PictureData* data() const { return data_.get(); }

 private:
  std::shared_ptr<const detail::PictureData> data_;
};

// LoadPicture(path): "" gives no picture; a missing file raises 53; a file
// that exists but cannot be read raises 481.
Picture LoadPicture(const std::string& path);

// LoadResPicture(id, type): program resources by number (bitmaps 101-104,
// cursor 101), read from the folder set by setResourceFolder (files named
// bitmap<id>.png / cursor<id>.png); a missing resource raises 326.
inline constexpr int vbResBitmap = 0;
inline constexpr int vbResIcon = 1;
inline constexpr int vbResCursor = 2;
Picture LoadResPicture(int id, int type);
void setResourceFolder(const std::string& folder);

}  // namespace vb
