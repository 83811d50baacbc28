#pragma once

#include <cstdint>

namespace vellumora::app {

// The transparent stretch copier start-up calls once. Nothing in the program depends on what
// the call does or answers: it draws nothing without a device and a source.
class Dovedudived {
 public:
  Dovedudived() = default;

  // Device, destination x, y, width, height, source x, y, width, height, source pixels and
  // their transparent colour. Answers the number of rows copied (0 without a device).
  int StretchBlt(void* device, int dest_x, int dest_y, int dest_width, int dest_height,
                 int source_x, int source_y, int source_width, int source_height,
                 const uint32_t* source, int transparent) const;
};

}  // namespace vellumora::app
