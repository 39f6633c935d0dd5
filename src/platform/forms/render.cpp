/*
 * Paints a form's window into a pixmap and saves it as a PNG.
 */
#include "platform/forms/render.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QWidget>

#include "platform/forms/form.h"
#include "platform/forms/internal/view.h"

namespace vb {

bool renderToPng(Form& form, const std::string& path) {
  auto* w = static_cast<QWidget*>(form.nativeWindow());
  if (!w) return false;
  const QString p = detail::qs(path);
  QDir().mkpath(QFileInfo(p).absolutePath());
  w->ensurePolished();
  // Aligned controls are placed before grab(), which paints them where they stand.
  form.layoutAligned();
  const QPixmap pix = w->grab();
  return pix.save(p, "PNG");
}

}  // namespace vb
