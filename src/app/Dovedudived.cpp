/*
 * Answers the destination height when the device, the source and all four sizes are given and
 * positive, and 0 otherwise; neither pointer is ever read.
 */
#include "app/Dovedudived.h"

namespace vellumora::app {

int Dovedudived::StretchBlt(void* device, int, int, int dest_width, int dest_height, int, int,
                            int source_width, int source_height, const uint32_t* source,
                            int) const {
  if (device == nullptr || source == nullptr || dest_width <= 0 || dest_height <= 0 ||
      source_width <= 0 || source_height <= 0) {
    return 0;
  }
  return dest_height;
}

}  // namespace vellumora::app
