#pragma once
// For the Qt side of the platform (forms, print): the image of a Picture.

#include <QImage>

#include "platform/forms/picture.h"

namespace vb::detail {

struct PictureData {
  QImage image;
  std::string path;
};

// The picture's image (null for no picture).
inline QImage imageOf(const Picture& p) { return p.data() ? p.data()->image : QImage(); }
Picture pictureFromImage(const QImage& image, const std::string& path = std::string());

}  // namespace vb::detail
