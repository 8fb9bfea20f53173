#include "pptfile/ex_object.h"

#include "pptfile/read_error.h"
#include "pptfile/sv_stream.h"
#include "pptfile/zlib_inflate.h"

namespace movelle::pptfile {

void TOleObject::LoadData() {
  if (!Deferred) return;
  Deferred = false;
  const std::optional<TGenericBiff> storage = std::move(DataHeader);
  DataHeader.reset();
  try {
    if (!storage || !storage->Stream) throw ReadError("the OLE object's storage is not in the file");
    if (storage->Length > kMaxOleStorageBytes) throw ReadError("the OLE object's storage is too large");
    storage->SeekToData();
    std::vector<uint8_t> bytes = storage->Stream->ReadBytes(storage->Length);
    // Instance 1: a 4-byte uncompressed size, then zlib data; instance 0: the storage as is.
    if (storage->Instance == 1) {
      if (bytes.size() < 4) throw ReadError("the compressed OLE storage is cut short");
      OleData = InflateZlib(std::span<const uint8_t>(bytes).subspan(4), kMaxOleStorageBytes);
    } else {
      OleData = std::move(bytes);
    }
  } catch (const ReadError& error) {
    OleData.clear();
    Problem = error.what();
  }
}

} // namespace movelle::pptfile
