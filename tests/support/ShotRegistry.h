#pragma once

// Screenshots added by files of their own: a file under tests/screenshots/<program>/ registers
// its shots with VELLUMORA_SHOTS and the screenshot program runs them after its own, in the
// order of their names. Each program's build globs its folder, so a new dialog's picture needs
// no edit of a shared file.

#include <QString>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/WindowShots.h"

namespace vellumora::testing {

struct ShotContext {
  WindowShooter& shooter;
  // The output folder, and a scratch folder that is removed when the program ends.
  QString folder;
  std::filesystem::path scratch;
};

using ShotFunction = void (*)(ShotContext& context);

struct RegisteredShots {
  std::string name;
  ShotFunction run;
};

inline std::vector<RegisteredShots>& ShotRegistry() {
  static std::vector<RegisteredShots> registry;
  return registry;
}

struct ShotRegistration {
  ShotRegistration(const char* name, ShotFunction run) { ShotRegistry().push_back({name, run}); }
};

inline void RunRegisteredShots(ShotContext& context) {
  std::vector<RegisteredShots> shots = ShotRegistry();
  std::sort(shots.begin(), shots.end(),
            [](const RegisteredShots& a, const RegisteredShots& b) { return a.name < b.name; });
  for (const RegisteredShots& shot : shots) shot.run(context);
}

}  // namespace vellumora::testing

#define VELLUMORA_SHOTS(name)                                                            \
  static void name(::vellumora::testing::ShotContext& context);                          \
  static const ::vellumora::testing::ShotRegistration name##_registration(#name, &name); \
  static void name(::vellumora::testing::ShotContext& context)
