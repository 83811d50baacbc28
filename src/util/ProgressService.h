#pragma once

#include <cstdint>
#include <string>

namespace vellumora::util {

// Shows the user how far a long operation has got and lets the user stop it. Core code is handed
// one, as it is handed a message box service; the display decides whether the operation lasts
// long enough to be shown at all.
class ProgressService {
 public:
  virtual ~ProgressService() = default;

  // An operation under that caption (such as "Printing") begins. Nothing shows yet.
  virtual void Begin(const std::string& caption) = 0;
  // It has done `done` of `total` steps and is doing what text says. Answers whether to go on:
  // false once the user has asked to stop (and from then on).
  virtual bool Report(int64_t done, int64_t total, const std::string& text) = 0;
  // The operation ended, whichever way: what shows of it goes. Ending twice, or without a
  // beginning, does nothing.
  virtual void End() = 0;
};

// For runs without a window: shows nothing and never stops.
class NoProgress final : public ProgressService {
 public:
  void Begin(const std::string&) override {}
  bool Report(int64_t, int64_t, const std::string&) override { return true; }
  void End() override {}
};

// The service given, or, without one, a service that shows nothing and never stops.
inline ProgressService& ProgressOrNone(ProgressService* given) {
  static NoProgress none;  // holds no state
  return given != nullptr ? *given : none;
}

// Begins an operation on the service and ends it when it goes out of scope, on every way out.
class ProgressScope {
 public:
  ProgressScope(ProgressService& service, const std::string& caption) : service_(service) {
    service_.Begin(caption);
  }
  ~ProgressScope() { service_.End(); }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;

 private:
  ProgressService& service_;
};

}  // namespace vellumora::util
