/*
 * The default PutByte writes the low byte of `value` as one item.
 */
#include "imagelib/PxStream.h"

namespace vellumora::imagelib {

bool PxStream::PutByte(int value) {
  const auto byte = static_cast<unsigned char>(value);
  return Write(&byte, 1, 1) == 1;
}

}  // namespace vellumora::imagelib
