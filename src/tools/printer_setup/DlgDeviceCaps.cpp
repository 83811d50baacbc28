/*
 * Shows the "Device capabilities" dialog, a read-only list comparing what the chosen printer and
 * the screen report. The constructor builds the widgets and fills the list once, from the printer
 * list's device context and the dialog's current screen, through BuildDeviceCapsRows. resizeEvent
 * then shares the list's width among the four columns.
 */
#include "tools/printer_setup/DlgDeviceCaps.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/ControlId.h"
#include "render/printers/PrinterDc.h"
#include "tools/printer_setup/DeviceCapsRows.h"

namespace vellumora::tools {

DlgDeviceCaps::DlgDeviceCaps(const render::PrinterList& printers,
                             const controls::DialogServices& services, QWidget* parent)
    : BaseDialog(parent, services, kHelpTopic) {
  setWindowTitle(QString::fromLatin1(kCaption));
  list_ = new QTreeWidget(this);
  controls::SetControlId(list_, kListId);
  list_->setRootIsDecorated(false);
  list_->setAllColumnsShowFocus(true);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setHeaderLabels(
      {"Capability", "Name", "Printer (value/support)", "Monitor (value/support)"});
  // Item borders draw the grid between cells.
  list_->setStyleSheet("QTreeView::item { border: 1px solid #d0d0d0; border-left: none; }");
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(HelpButton());
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addLayout(buttons);
  resize(640, 480);

  // The printer's device context is opened only to be asked; nothing is printed on it.
  std::unique_ptr<render::PrinterDc> printer;
  std::optional<render::DeviceCaps> printer_caps;
  // If no device context can be opened, printer_caps stays empty and BuildDeviceCapsRows returns
  // no rows.
  if (printers.CreatePrinterDC(&printer)) printer_caps = printer->dc().Caps();
  // Uses the screen the dialog is on at construction time; moving the dialog to another screen
  // later does not refill the list.
  const render::DeviceCaps monitor = render::ScreenDeviceCaps(screen());
  for (const DeviceCapsRow& row : BuildDeviceCapsRows(printer_caps, monitor)) {
    list_->addTopLevelItem(new QTreeWidgetItem(
        QStringList{QString::fromStdString(row.capability), QString::fromStdString(row.name),
                    QString::fromStdString(row.printer), QString::fromStdString(row.monitor)}));
  }
}

void DlgDeviceCaps::resizeEvent(QResizeEvent* event) {
  BaseDialog::resizeEvent(event);
  // Thirteen parts of the width less a scroll bar: 4 for the caption, 3 for each other column.
  const int scroll = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // For example, a list 665 pixels wide with a 17-pixel scroll bar gives (665 - 17 - 5) / 13 = 49,
  // so column 0 gets 196 and the other columns 147 each.
  const int unit = (list_->width() - scroll - 5) / 13;
  // A list too narrow for one unit keeps the widths it already has, so no column is set to zero or
  // a negative width.
  if (unit <= 0) return;
  list_->setColumnWidth(0, 4 * unit);
  for (int column = 1; column < 4; ++column) list_->setColumnWidth(column, 3 * unit);
}

}  // namespace vellumora::tools
