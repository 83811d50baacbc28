// The live update dialog after a check against a real FTP server on this machine: the files
// to fetch are counted and the button offers the update.

#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "support/FtpTestServer.h"
#include "support/ShotRegistry.h"
#include "support/TempDir.h"
#include "tools/live_update/DlgLiveUpdate.h"

namespace {

using namespace vellumora;
namespace fs = std::filesystem;

VELLUMORA_SHOTS(ShootLiveUpdate) {
  if (qEnvironmentVariableIsEmpty("VELLUMORA_SOURCE_DIR")) {
    const fs::path source =
        fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
    qputenv("VELLUMORA_SOURCE_DIR", QByteArray::fromStdString(source.string()));
  }
  const fs::path server = context.scratch / "ftp";
  fs::create_directories(server / "update" / "pattern");
  testing::WriteFileBytes((server / "update" / "pattern" / "wave_1.bmp").string(),
                          std::string(1234567, 'w'));
  testing::WriteFileBytes((server / "update" / "readme.txt").string(), std::string(2048, 'r'));
  testing::FtpTestServer ftp(server.string(), {});
  tools::UpdateServer account{"127.0.0.1", static_cast<uint16_t>(ftp.Port()), "vellumora",
                              "secret"};
  tools::DlgLiveUpdate dialog({}, account, (context.scratch / "local").string(), 34, false, true);
  dialog.show();
  {
    // The opening question first.
    context.shooter.Shoot(&dialog, "live-update-opening");
  }
  for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
    if (button->text() == "Check") button->click();
  }
  QTest::qWaitFor(
      [&] { return dialog.Flow().GetState() != tools::LiveUpdateFlow::State::kChecking; }, 20000);
  context.shooter.Shoot(&dialog, "live-update");
}

}  // namespace
