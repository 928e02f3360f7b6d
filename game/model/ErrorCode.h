#pragma once

namespace varmo {

// What kind of hosted-service failure a report is about; some codes carry a recovery step.
// The values 8 and 9 are not used.
enum class ErrorCode {
    SilentSignInError = 0,
    AuthorizeError = 1,
    BackupFailed = 2,
    DisplayNameError = 3,
    DataSetError = 4,
    BookLoadError = 5,
    StartTimeError = 6,
    ServerWorkStop = 7,
    ContentLoadError = 10,
    AdsInitFailed = 11,
    AdsLoadFailed = 12,
    AdsShowFailed = 13,
    LoadDataError = 14
};

} // namespace varmo
