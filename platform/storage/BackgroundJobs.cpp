/*
 * Gives the completion table its main-thread queue before the worker member is constructed.
 */
#include "platform/storage/BackgroundJobs.h"

namespace platform {

BackgroundJobs::BackgroundJobs(std::shared_ptr<engine::MainThreadQueue> mainThread)
    : _completions(std::move(mainThread)) {}

} // namespace platform
