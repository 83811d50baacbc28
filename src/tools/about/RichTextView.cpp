/*
 * Implements the scrolling view. Layout renders the text once into RichTextContent whenever the
 * text, key colour or width changes, and paintEvent only copies rows out of that content. A
 * single-shot timer drives ScrollStep, which advances offset_ and re-arms itself, while a drag
 * stops the timer and takes the offset from the pointer. CopyTops maps offset_ to the positions of
 * the repeated copies of the content; painting, hit testing and hovering all go through it, so
 * they agree on where each link lies. A click hands the link's target to FollowLink, which calls a
 * registered callback, the address opener, or nothing.
 */
#include "tools/about/RichTextView.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>

#include "controls/ButtonBitmaps.h"
#include "platform/QtColor.h"

namespace vellumora::tools {

bool IsOpenableAddress(const std::string& target) {
  std::string lower = target;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool scheme =
      lower.starts_with("http://") || lower.starts_with("https://") || lower.starts_with("mailto:");
  // A control character anywhere makes the address unopenable, whatever its scheme.
  const bool plain = std::none_of(target.begin(), target.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
  return scheme && plain;
}

RichTextView::RichTextView(QWidget* parent) : QWidget(parent) {
  background_colour_ = palette().color(QPalette::Button);
  background_ = [](QPainter& painter, const QRect& area, bool, QColor colour) {
    painter.fillRect(area, colour);
  };
  open_address_ = [](const std::string& address) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));
  };
  load_picture_ = [](int id) { return controls::LoadButtonBitmap(id); };
  // paintEvent covers every pixel from its own off-screen frame, so Qt need not clear the widget
  // first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Tracking lets the hover update without a button held down.
  setMouseTracking(true);
  // Single-shot, because ScrollStep restarts the timer itself, including after a drag ends.
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &RichTextView::ScrollStep);
}

void RichTextView::CreateOverControl(QWidget* placeholder, int normal_cursor, int link_cursor) {
  auto* layout = new QVBoxLayout(placeholder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(this);
  normal_cursor_ = QCursor(normal_cursor == kGrabCursor ? Qt::OpenHandCursor : Qt::ArrowCursor);
  // No picture of our own for other link cursor ids: the desktop's pointing hand.
  (void)link_cursor;
  link_cursor_ = QCursor(Qt::PointingHandCursor);
  setCursor(normal_cursor_);
  show();
  // The first step waits ten intervals; with the About box's 80 ms, the text starts moving after
  // 800 ms.
  timer_.start(10 * interval_);
}

std::string RichTextView::SetText(const std::string& text) {
  std::string previous = std::move(text_);
  text_ = text;
  Layout();
  update();
  return previous;
}

void RichTextView::SetBackgroundColour(util::ColorRef colour) {
  background_colour_ = platform::ToQColor(colour);
  update();
}

void RichTextView::SetKeyColour(util::ColorRef colour) {
  key_colour_ = platform::ToQColor(colour);
  Layout();
  update();
}

void RichTextView::SetLinkCallback(int number,
                                   std::function<void(const std::string& argument)> callback) {
  callbacks_[number] = std::move(callback);
}

void RichTextView::Layout() {
  // Link indices refer to the old content, so the hover is dropped before the content is replaced.
  hovered_ = -1;
  // A view not yet sized gets empty content; resizeEvent lays the text out again once the view has
  // a width.
  if (width() <= 0) {
    content_ = RichTextContent{};
    return;
  }
  RichTextLayoutSetup setup;
  setup.width = width();
  setup.key_colour = key_colour_;
  setup.rule_colour = palette().color(QPalette::Dark);
  setup.load_picture = load_picture_;
  content_ = LayoutRichText(text_, setup);
}

bool RichTextView::Scrolls() const { return content_.height > height(); }

std::vector<int> RichTextView::CopyTops() const {
  if (!Scrolls()) return {0};
  const int h = content_.height;
  // Example: content 300 high in a view 120 high with offset 50 gives one copy at -50, and offset
  // 290 gives copies at -290 and 10. The About box's offset of -50 first wraps to -250, so the
  // second copy at 50 shows the text starting 50 rows down.
  int top = -offset_;
  while (top > 0) top -= h;
  while (top + h <= 0) top += h;
  std::vector<int> tops;
  for (; top < height(); top += h) tops.push_back(top);
  return tops;
}

int RichTextView::HitTestLink(QPoint point) const {
  for (int top : CopyTops()) {
    const QPoint at(point.x(), point.y() - top);
    for (size_t i = 0; i < content_.links.size(); ++i) {
      if (content_.links[i].rect.contains(at)) return static_cast<int>(i);
    }
  }
  return -1;
}

void RichTextView::FollowLink(const std::string& target) {
  if (target.empty()) return;
  if (target.front() != '#') {
    if (IsOpenableAddress(target) && open_address_) open_address_(target);
    return;
  }
  const std::string rest = target.substr(1);
  const size_t last = rest.rfind('#');
  // Example: '#abc#5' calls callback 5 with 'abc', '#5' calls it with an empty argument, and
  // '#a#b#7' passes 'a#b' to callback 7.
  const std::string argument = last == std::string::npos ? std::string() : rest.substr(0, last);
  const int number = RichTextNumber(last == std::string::npos ? rest : rest.substr(last + 1));
  // A non-numeric number part also reads as zero, so such a link does nothing.
  if (number == 0) return;
  const auto callback = callbacks_.find(number);
  if (callback != callbacks_.end() && callback->second) callback->second(argument);
}

void RichTextView::ScrollStep() {
  if (isVisible()) {
    ++offset_;
    // Past the content's height the offset wraps to 1, which closes the ring.
    if (offset_ > content_.height) offset_ = 1;
    // The text moves under a still pointer, so the hover is recomputed.
    if (underMouse()) UpdateHover(mapFromGlobal(QCursor::pos()));
    repaint();
  }
  // Re-armed even while the view is hidden, so scrolling resumes once it shows again.
  timer_.start(interval_);
}

void RichTextView::UpdateHover(QPoint point) {
  const int link = rect().contains(point) ? HitTestLink(point) : -1;
  setCursor(link >= 0 ? link_cursor_ : normal_cursor_);
  if (link != hovered_) {
    hovered_ = link;
    update();
  }
}

void RichTextView::paintEvent(QPaintEvent*) {
  QImage frame(size(), QImage::Format_ARGB32_Premultiplied);
  frame.fill(background_colour_);  // under whatever a host's painter leaves out
  QPainter painter(&frame);
  // With the default painter this fills the same colour again; a host's painter may draw anything,
  // and dragging_ lets it change its look while the user drags.
  background_(painter, rect(), dragging_, background_colour_);
  if (!content_.normal.isNull() && content_.height > 0) {
    const QRect used(0, 0, content_.normal.width(), content_.height);
    const std::vector<int> tops = CopyTops();
    for (int top : tops) painter.drawImage(QPoint(0, top), content_.normal, used);
    if (hovered_ >= 0 && hovered_ < static_cast<int>(content_.links.size())) {
      const QRect link = content_.links[hovered_].rect;
      for (int top : tops) {
        const QRect shown = link.translated(0, top);
        if (!shown.intersects(rect())) continue;
        painter.save();
        painter.setClipRect(shown);
        // The link's rectangle is repainted from the background before the hover image goes on,
        // because the content images are transparent and the normal text would otherwise show
        // through.
        background_(painter, shown, dragging_, background_colour_);
        painter.drawImage(shown.topLeft(), content_.hover, link);
        painter.restore();
      }
    }
  }
  painter.end();
  QPainter(this).drawImage(0, 0, frame);
}

void RichTextView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Layout();
}

void RichTextView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  if (dragging_) {
    const int h = std::max(1, content_.height);
    // The offset follows the pointer and stays in 0..h-1; for example, h 300, anchor 60 and the
    // pointer at 100 give (-40 % 300 + 300) % 300 = 260.
    offset_ = ((anchor_ - point.y()) % h + h) % h;
    repaint();
    return;
  }
  UpdateHover(point);
}

void RichTextView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint point = event->position().toPoint();
  const int link = HitTestLink(point);
  if (link >= 0) {
    hovered_ = -1;
    update();
    const std::string target = content_.links[link].target;  // a callback may lay out anew
    FollowLink(target);
    return;
  }
  if (drag_enabled_ && Scrolls()) {
    // The timer stays stopped for the whole drag; the release restarts it through ScrollStep.
    timer_.stop();
    dragging_ = true;
    // The anchor stores the pointer row plus the offset, so moving the pointer down by d lowers
    // the offset by d and the text follows the pointer.
    anchor_ = point.y() + offset_;
    repaint();
  }
}

void RichTextView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) return;
  dragging_ = false;
  // Takes one step at once and re-arms the timer.
  ScrollStep();
}

void RichTextView::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (hovered_ >= 0) {
    hovered_ = -1;
    update();
  }
}

}  // namespace vellumora::tools
