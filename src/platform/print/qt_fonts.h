#pragma once
// Fonts of the page model as Qt fonts. Sizes are set in pixels of one twip,
// so that measuring and painting happen in twips whatever the device.

#include <QFont>
#include <QFontMetricsF>

#include "platform/print/page_model.h"

namespace prn::detail {

QFont qtFont(const PrintFont& f);
double lineHeight(const PrintFont& f);

}  // namespace prn::detail
