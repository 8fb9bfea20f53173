#include "pptfile/ex_object.h"

#include "pptfile/decode_budget.h"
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
    const auto charge = [this](uint64_t bytes) {
      if (Budget && !Budget->TakeBytes(bytes)) throw ReadError(Budget->RefuseBytes("an OLE object's storage"));
    };
    charge(storage->Length);
    storage->SeekToData();
    std::vector<uint8_t> bytes = storage->Stream->ReadBytes(storage->Length);
    // Instance 1: a 4-byte uncompressed size, then zlib data; instance 0: the storage as is.
    if (storage->Instance == 1) {
      if (bytes.size() < 4) throw ReadError("the compressed OLE storage is cut short");
      // The size it declares is what it may inflate to: charged before, and held to after.
      const uint32_t declared = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                                uint32_t(bytes[3]) << 24;
      if (declared > kMaxOleStorageBytes) throw ReadError("the OLE object's storage is too large");
      charge(declared);
      OleData = InflateZlib(std::span<const uint8_t>(bytes).subspan(4), declared, declared);
    } else {
      OleData = std::move(bytes);
    }
  } catch (const ReadError& error) {
    OleData.clear();
    Problem = error.what();
  }
}

} // namespace movelle::pptfile
