#pragma once

#include <QCursor>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "tools/about/RichTextLayout.h"
#include "util/ColorRef.h"

namespace vellumora::tools {

// Shows a tagged text (see RichTextLayout) laid out once into off-screen images: still when it
// fits, otherwise scrolling upwards one pixel per step in an endless ring. The user can drag
// the scrolling text and click links: "#n" or "#argument#n" calls the host's callback n (0
// calls nothing); http, https and mailto addresses open in the desktop's default application;
// any other target is not followed.
class RichTextView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kDefaultInterval = 40;
  // The normal cursor resource the About box asks for: a hand that grabs the text.
  static constexpr int kGrabCursor = 195;

  explicit RichTextView(QWidget* parent = nullptr);

  // Fills the placeholder with the view (the placeholder's own frame shows around it) and
  // starts scrolling. Cursor ids: 0 for the normal arrow; a link cursor of 0 is the hand.
  void CreateOverControl(QWidget* placeholder, int normal_cursor = 0, int link_cursor = 0);

  // Stores the text and lays it out again; the previous text comes back.
  std::string SetText(const std::string& text);
  const std::string& Text() const { return text_; }

  void SetBackgroundColour(util::ColorRef colour);
  void SetKeyColour(util::ColorRef colour);
  void SetScrollOffset(int offset) { offset_ = offset; }
  int ScrollOffset() const { return offset_; }
  void SetScrollInterval(int milliseconds) { interval_ = std::max(1, milliseconds); }
  int ScrollInterval() const { return interval_; }
  void SetDragScrolling(bool enabled) { drag_enabled_ = enabled; }

  // Paints the background of an area; the default fills it with the background colour.
  using BackgroundPainter =
      std::function<void(QPainter& painter, const QRect& area, bool dragging, QColor colour)>;
  void SetBackgroundPainter(BackgroundPainter painter) { background_ = std::move(painter); }

  // Called for "#argument#n" and "#n" links (argument empty then).
  void SetLinkCallback(int number, std::function<void(const std::string& argument)> callback);
  // Opens an address; the default hands it to the desktop. Tests replace it.
  void SetAddressOpener(std::function<void(const std::string& address)> opener) {
    open_address_ = std::move(opener);
  }
  // Where pictures of "#n" image tags come from; the default reads the program's bitmaps.
  void SetPictureLoader(std::function<QImage(int)> loader) { load_picture_ = std::move(loader); }

  const RichTextContent& Content() const { return content_; }
  // The link under a point of the view, or -1.
  int HitTestLink(QPoint point) const;
  // Follows a link target as a click on it would.
  void FollowLink(const std::string& target);
  // One scroll step, as the timer runs it.
  void ScrollStep();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void Layout();
  bool Scrolls() const;
  // Where the content's row 0 lies in the view for each copy of the ring that can show.
  std::vector<int> CopyTops() const;
  void UpdateHover(QPoint point);

  bool drag_enabled_ = true;
  int offset_ = 0;
  int interval_ = kDefaultInterval;
  QCursor normal_cursor_{Qt::ArrowCursor};
  QCursor link_cursor_{Qt::PointingHandCursor};
  std::string text_;
  BackgroundPainter background_;
  QColor background_colour_;
  QColor key_colour_{255, 0, 255};
  RichTextContent content_;
  int hovered_ = -1;
  bool dragging_ = false;
  int anchor_ = 0;
  QTimer timer_;
  std::map<int, std::function<void(const std::string&)>> callbacks_;
  std::function<void(const std::string&)> open_address_;
  std::function<QImage(int)> load_picture_;
};

// True for the addresses a link may open: http, https and mailto.
bool IsOpenableAddress(const std::string& target);

}  // namespace vellumora::tools
