/*
 * Keeps the loaded bytes beside their decoded display form, so BytesFor can return the original
 * bytes while the shown text is unchanged.
 */
#include "controls/StoredText.h"

#include "render/dc/DisplayText.h"

namespace vellumora::controls {

void StoredText::Load(std::string_view bytes) {
  bytes_.assign(bytes);
  shown_ = Show(bytes);
}

std::string StoredText::BytesFor(const QString& shown) const {
  if (!IsEdited(shown)) return bytes_;
  return shown.toUtf8().toStdString();
}

QString StoredText::Show(std::string_view bytes) {
  QString shown = render::DecodeDisplayText(bytes);
  // CR LF becomes "\n" so the text matches what an edit shows.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

}  // namespace vellumora::controls
