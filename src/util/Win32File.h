#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "util/TextBuffer.h"
#include "util/UtilObject.h"

namespace vellumora::util {

// Which way a transfer moves the bytes: from the file into memory, or out to the file.
enum class TransferDirection : int { kWrite = 0, kRead = 1 };

enum class SeekOrigin { kBegin, kCurrent, kEnd };

// One open file and its name. Every operation reports failure by its result. Reads that come
// back short count as failures wherever a whole field is expected.
class Win32File : public UtilObject {
 public:
  // Writes go out in pieces of this many bytes.
  static constexpr int32_t kWritePieceBytes = 1024;

  Win32File() = default;
  ~Win32File() override;
  Win32File(const Win32File&) = delete;
  Win32File& operator=(const Win32File&) = delete;

  // Closes any open file, keeps the name and opens an existing regular file for reading (and
  // writing when read_write is set). Anything else (a FIFO, a device, a folder) is refused at
  // once, without waiting.
  bool Open(const std::string& name, bool read_write);
  // Closes any open file, keeps the name and creates the file for reading and writing,
  // emptying it when it exists.
  bool Create(const std::string& name);
  // Closes any open file, keeps the name and creates a file that does not exist yet (never
  // through a link that stands at the name) for reading and writing, with the permissions
  // given, less the umask.
  bool CreateNew(const std::string& name, unsigned permissions);
  // Closes the file (when open) and clears the name.
  void Close();

  bool IsOpen() const { return fd_ >= 0; }
  // The open file's descriptor, for what only the system can do to it (its owner, its mode,
  // flushing it to the disk); -1 when closed. The file stays this object's.
  int Descriptor() const { return fd_; }
  const TextBuffer& Name() const { return name_; }

  // Low 32 bits of the file's size; 0 when closed.
  uint32_t Size() const;
  // Bytes from the current position to the end; 0 when closed.
  int64_t BytesRemaining() const;
  // The current position; -1 when closed.
  int64_t Position() const;

  // One read of up to count bytes; stores how many came when asked. True unless the call
  // failed (reaching the end of the file early is not a failure here).
  bool Read(void* buffer, int32_t count, int32_t* count_read = nullptr);
  // Writes count bytes in pieces of kWritePieceBytes; false as soon as a piece is short or
  // fails. A count of 0 or less writes nothing and succeeds.
  bool Write(const void* buffer, int32_t count);
  // Reads exactly count bytes (a short read fails), or writes them as Write does.
  bool Transfer(void* buffer, int32_t count, TransferDirection direction);
  // Transfer of two, three or four buffers of the same size in order, stopping at the first
  // failure.
  bool Transfer2(void* a, void* b, int32_t count, TransferDirection direction);
  bool Transfer3(void* a, void* b, void* c, int32_t count, TransferDirection direction);
  bool Transfer4(void* a, void* b, void* c, void* d, int32_t count, TransferDirection direction);

  // Moves the file position; stores the new position when asked.
  bool Seek(int64_t distance, SeekOrigin origin, int64_t* new_position = nullptr);
  // Ends the file at the current position.
  bool SetEndOfFile();

 private:
  bool OpenWithFlags(const std::string& name, int flags, unsigned permissions = 0666);

  int fd_ = -1;
  bool writable_ = false;
  TextBuffer name_;
};

// Reads a whole regular file (opened as Win32File::Open does, so never waiting on a FIFO or a
// device) of at most max_bytes. False, with bytes emptied, for anything else.
bool ReadWholeFile(const std::string& path, int64_t max_bytes, std::vector<uint8_t>* bytes);

// Calls piece(offset, length) for the pieces that Win32File::Write sends out for count bytes,
// stopping when it answers false. Shared so that the piece rule is tested on its own.
template <typename PieceFn>
bool ForEachWritePiece(int32_t count, PieceFn piece) {
  for (int32_t offset = 0; offset < count; offset += Win32File::kWritePieceBytes) {
    int32_t length =
        count - offset < Win32File::kWritePieceBytes ? count - offset : Win32File::kWritePieceBytes;
    if (!piece(offset, length)) return false;
  }
  return true;
}

}  // namespace vellumora::util
