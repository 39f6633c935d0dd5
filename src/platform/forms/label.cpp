/*
 * Parses the "&" markup of captions and mirrors a label's properties onto a QLabel. A setter such
 * as setCaption() stores its value and calls syncView(), which pushes the whole state to the
 * widget and ends in measure(). With AutoSize on, measure() works out a new size for the control,
 * and placed() repeats this when a move changes a wrapping label's pixel width.
 */
#include "platform/forms/label.h"

#include <QFontMetrics>
#include <QLabel>

#include "platform/forms/form.h"
#include "platform/forms/internal/view.h"

namespace vb {

// Drops an "&" unless a second one follows it: "Save && E&xit" gives "Save & Exit", and a trailing
// "&" vanishes.
std::string captionDisplayText(const std::string& caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += caption[i];
  }
  return out;
}

// The first lone "&" decides. Pairs are skipped whole, so "A&&B" gives 0, as does a trailing "&".
// Letters a to z come back in upper case: 'x' (120) becomes 88.
char32_t captionAccessKey(const std::string& caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i)
    if (caption[i] == '&') {
      if (caption[i + 1] == '&') {
        ++i;
        continue;
      }
      char c = caption[i + 1];
      return static_cast<char32_t>((c >= 'a' && c <= 'z') ? c - 32 : c);
    }
  return 0;
}

namespace {
// The caption as rich text with the access key underlined.
QString markedText(const std::string& caption) {
  QString out;
  const QString c = detail::qs(caption);
  bool marked = false;
  for (int i = 0; i < c.size(); ++i) {
    if (c[i] == '&' && i + 1 < c.size()) {
      ++i;
      if (c[i] != '&' && !marked) {
        out += "<u>" + QString(c[i]).toHtmlEscaped() + "</u>";
        marked = true;
        continue;
      }
    }
    out += QString(c[i]).toHtmlEscaped();
  }
  // Breaks go in after the escaping, which would turn the tags into visible text. The pair is
  // replaced first so that "\r\n" gives one break, not two.
  out.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
  out.replace(QChar('\r'), QStringLiteral("<br>")).replace(QChar('\n'), QStringLiteral("<br>"));
  return out;
}

QString shownText(const std::string& caption) {
  QString t = detail::qs(captionDisplayText(caption));
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
  return t;
}
}  // namespace

Label::Label(Form* form, std::string name) : Control(form, std::move(name)) {
  auto* l = new QLabel();
  l->setTextFormat(Qt::PlainText);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setView(std::make_unique<detail::View>(l));
  detail::routeInput(this, l, detail::InputFilter::Mouse::Click);
  syncView();
}

void Label::setCaption(const std::string& c) {
  caption_ = c;
  syncView();
}

bool Label::trySetCaption(const std::string& c) {
  setCaption(c);
  return true;
}

std::string Label::displayText() const { return captionDisplayText(caption_); }

void Label::setAutoSize(bool v) { autoSize_ = v, syncView(); }
void Label::setWordWrap(bool v) { wordWrap_ = v, syncView(); }
void Label::setBackStyle(int v) { backStyle_ = v, syncView(); }
void Label::setAlignment(int v) { alignment_ = v, syncView(); }
void Label::setBorderStyle(int v) { borderStyle_ = v, syncView(); }
void Label::setFont(const vb::Font& f) { Control::setFont(f); }
void Label::setWidth(double v) {
  Control::setWidth(v);
  if (autoSize_ && wordWrap_) measure();
}

void Label::measure() {
  if (!autoSize_) return;
  auto* l = static_cast<QLabel*>(view() ? view()->widget() : nullptr);
  if (!l) return;
  QFontMetrics fm(detail::toQFont(Font()));
  const QString t = shownText(caption_);
  if (wordWrap_) {
    // As tall as the label lays its text out at the width it is drawn at:
    // its edges are rounded to pixels apart, and its frame and margins
    // count. An empty caption keeps one line.
    measuredWidth_ = detail::pxSpan(Left(), Width());
    setMeasuredSize(Width(), detail::twips(l->heightForWidth(std::max(1, measuredWidth_))));
  } else {
    int w = 0;
    const QStringList lines = t.split('\n');
    for (const QString& line : lines) w = std::max(w, fm.horizontalAdvance(line));
    // Two lines, the widest 50 pixels and each 13 high, give 52 * 15 = 780 by 26 * 15 = 390 twips.
    setMeasuredSize(detail::twips(w + 2), detail::twips(fm.height() * static_cast<int>(lines.size())));
  }
}

// A move can round the label's edges a pixel closer together or further
// apart, which can change the lines its text wraps to.
void Label::placed() {
  // At Left 0 a Width of 1507 twips spans 100 pixels; at Left 7 it runs from px(7) = 0 to px(1514)
  // = 101, so 101 pixels.
  if (autoSize_ && wordWrap_ && detail::pxSpan(Left(), Width()) != measuredWidth_) measure();
}

void Label::syncView() {
  auto* l = static_cast<QLabel*>(view()->widget());
  if (!l) return;
  // Plain text cannot underline a letter, so rich text is used just for captions with a key; in
  // others "<" needs no escaping.
  const bool hasKey = captionAccessKey(caption_) != 0;
  l->setTextFormat(hasKey ? Qt::RichText : Qt::PlainText);
  l->setText(hasKey ? markedText(caption_) : shownText(caption_));
  // With AutoSize off the text wraps inside the fixed box even if WordWrap is off.
  l->setWordWrap(wordWrap_ || !autoSize_);
  Qt::Alignment h = alignment_ == 1 ? Qt::AlignRight : alignment_ == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
  l->setAlignment(h | Qt::AlignTop);
  l->setFrameStyle(borderStyle_ ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
  l->setAutoFillBackground(backStyle_ != 0);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, detail::toQColor(BackColor()));
  p.setColor(QPalette::WindowText, detail::toQColor(ForeColor()));
  l->setPalette(p);
  // Has to come last: heightForWidth() depends on the text, wrapping and frame set above.
  measure();
}

void Label::copyDesignFrom(const Control& other) {
  Control::copyDesignFrom(other);
  if (auto* o = dynamic_cast<const Label*>(&other)) {
    autoSize_ = o->autoSize_;
    wordWrap_ = o->wordWrap_;
    backStyle_ = o->backStyle_;
    alignment_ = o->alignment_;
    borderStyle_ = o->borderStyle_;
    syncView();
  }
}

}  // namespace vb
