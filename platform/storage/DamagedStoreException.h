#pragma once

#include "platform/storage/StorageException.h"

namespace platform {

// A store file that is not what a store writes: cut short, overwritten, of another kind (a folder, a FIFO)
// or a link in the file's place. Unlike other storage failures (a lock, a full disk, a refused
// permission) it does not go away by itself, so the file may be kept aside (DamagedStoreKeeper).
class DamagedStoreException : public StorageException {
public:
    using StorageException::StorageException;
};

} // namespace platform
