/*
 * Test doubles for SheetController. TestSheetView keeps the shown pages in a vector with an active
 * index, RecordingDialogs logs each dialog by name and returns answers that a test sets, and
 * RecordingHelp collects help topics. SheetTest, built on SinglePageTest, fills the view with the
 * Single page and points its news entry at a real news page. It then gathers the doubles into
 * SheetServices and only after that constructs the controller, which tests reach through Sheet().
 */
#pragma once

// The main sheet's logic without its window: a sheet view over a real Single page (its label
// text held in a string) and the real news page, scripted questions and file dialogs, and a
// recorder in place of the sheet's dialogs, most of which are separate windows of their own.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/SheetController.h"
#include "app/SheetDialogs.h"
#include "app/SheetView.h"
#include "pages/PageFixture.h"
#include "pages/news/SheetMainPgNews.h"
#include "settings/SettingsFile.h"

namespace vellumora::app::testing {

class TestSheetView : public SheetView {
 public:
  struct Entry {
    pages::MainPage* page;
    pages::PageKind kind;
  };

  int PageCount() const override { return static_cast<int>(shown.size()); }
  pages::MainPage& PageAt(int index) override { return *shown.at(index).page; }
  pages::PageKind KindAt(int index) const override { return shown.at(index).kind; }
  int ActiveIndex() const override { return active; }
  void SetActiveIndex(int index) override {
    // An index outside the shown pages is ignored, and the active page stays as it was.
    if (index >= 0 && index < PageCount()) active = index;
  }
  void SetNewsPageShown(bool show) override {
    // Reads the last entry, so shown must not be empty. With {Single, News} and active 1, hiding
    // pops the news page and moves active back to 0.
    bool present = shown.back().kind == pages::PageKind::kNews;
    if (show && !present) shown.push_back(news);
    if (!show && present) {
      shown.pop_back();
      if (active >= PageCount()) active = PageCount() - 1;
    }
  }
  void ApplyAlwaysOnTop(bool on) override { on_top = on; }
  void RepaintActivePage() override { ++repaints; }

  bool NewsShown() const { return shown.back().kind == pages::PageKind::kNews; }

  std::vector<Entry> shown;
  // Its page stays null until a fixture points it at a news page, as SheetTest does before it
  // builds the controller.
  Entry news{nullptr, pages::PageKind::kNews};
  int active = 0;
  bool on_top = false;
  int repaints = 0;
};

class RecordingDialogs : public SheetDialogs {
 public:
  bool RunGeneralOptions(settings::AppOptions& options) override {
    calls.push_back("general options");
    // On OK the option is set to news_after_options, so a test can switch the news page through
    // the dialog; on cancel the options are left alone.
    if (general_options_ok) options.ShowNewsPage = news_after_options;
    return general_options_ok;
  }
  void RunSetupPrinter() override { calls.push_back("setup printer"); }
  void ShowUnitExchange() override { calls.push_back("unit exchange"); }
  void RunAbout() override { calls.push_back("about"); }
  void RunRecordSize() override { calls.push_back("record size"); }
  void RunDeviceCapabilities() override { calls.push_back("device capabilities"); }
  void RunPrintingImage() override { calls.push_back("printing image"); }
  void RunResaveImages() override { calls.push_back("resave images"); }
  void RunPolygonLibrary() override { calls.push_back("polygon library"); }
  bool RunLiveUpdate(int32_t days, bool automatic, bool& auto_prompt) override {
    calls.push_back("live update");
    update_days = days;
    update_automatic = automatic;
    // Records what auto_prompt held on entry, then hands back update_prompt_back through it.
    update_prompt_given = auto_prompt;
    auto_prompt = update_prompt_back;
    return update_done;
  }
  void OpenHomePage() override { calls.push_back("home page"); }

  std::vector<std::string> calls;
  bool general_options_ok = true;
  uint8_t news_after_options = 1;
  bool update_done = false;
  bool update_prompt_back = true;
  int32_t update_days = 0;
  bool update_automatic = false;
  bool update_prompt_given = false;
};

class RecordingHelp : public util::HelpService {
 public:
  void ShowTopic(const std::string& topic) override { topics.push_back(topic); }
  std::vector<std::string> topics;
};

// A sheet with the Single page first and the news page added by the settings.
class SheetTest : public pages::testing::SinglePageTest {
 protected:
  SheetTest() : news_(QUrl(QStringLiteral("about:blank"))) {
    sheet_.shown = {{&Page(), pages::PageKind::kSingle}};
    sheet_.news = {&news_, pages::PageKind::kNews};
    SheetServices services;
    services.messages = &messages_;
    services.files = &files_;
    services.help = &help_;
    services.dialogs = &dialogs_;
    // Records each path and answers document_starts_, so a test can make the open fail by setting
    // that to false.
    services.open_document = [this](const std::string& path) {
      documents_.push_back(path);
      return document_starts_;
    };
    services.today = [this] { return today_; };
    // Built here, after the view is filled. It is declared last, so it is destroyed before the
    // view, options and services it was given.
    controller_ = std::make_unique<SheetController>(sheet_, options_, printer_, services);
  }

  SheetController& Sheet() { return *controller_; }

  static std::vector<std::string> RecentList(int kind) {
    settings::SettingsFile settings;
    std::vector<std::string> items;
    // With no settings file, the list comes back empty.
    if (settings.OpenExisting()) settings.ReadRecentList(kind, items, 0);
    return items;
  }

  pages::SheetMainPgNews news_;
  TestSheetView sheet_;
  RecordingDialogs dialogs_;
  RecordingHelp help_;
  settings::PrinterSettings printer_;
  std::vector<std::string> documents_;
  bool document_starts_ = true;
  // A fixed value (738955) that the controller's today service returns; a test may change it.
  int32_t today_ = 2024 * 365 + 6 * 30 + 15;
  std::unique_ptr<SheetController> controller_;
};

}  // namespace vellumora::app::testing
