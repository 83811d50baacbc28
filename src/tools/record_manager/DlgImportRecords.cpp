/*
 * Shows three buttons and no OK. Each button stores its import mode in choice_ and accepts the
 * dialog at once, so Choice is read only after an accepted exec.
 */
#include "tools/record_manager/DlgImportRecords.h"

#include <QPushButton>
#include <tuple>

#include "controls/ControlId.h"

namespace vellumora::tools {

DlgImportRecords::DlgImportRecords(const controls::DialogServices& services, QWidget* parent)
    : BaseDialog(parent, services, std::string()) {
  setWindowTitle(QStringLiteral("Import records from file"));
  int y = 14;
  for (auto [text, id, mode] :
       {std::tuple{"Add to beginning", kIdBeginning, ShowMode::kPrepend},
        std::tuple{"Replace current records", kIdReplace, ShowMode::kReplace},
        std::tuple{"Add to end", kIdEnd, ShowMode::kAppend}}) {
    auto* button = new QPushButton(QString::fromLatin1(text), this);
    controls::SetControlId(button, id);
    button->setGeometry(16, y, 200, 28);
    // The mode is copied through an init-capture because C++17 lambdas cannot capture a structured
    // binding directly.
    connect(button, &QPushButton::clicked, this, [this, mode = mode] {
      choice_ = mode;
      accept();
    });
    y += 36;
  }
  HelpButton()->hide();
  // The height follows the buttons: y ends at 14 + 3 × 36 = 122, giving 128.
  setFixedSize(232, y + 6);
}

}  // namespace vellumora::tools
