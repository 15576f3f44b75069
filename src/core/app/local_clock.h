// The local wall clock as a count of seconds since 1970-01-01 00:00, taken without a time-zone
// conversion: the moment's local date and time read as if they were UTC. The catalogue's update time
// and the build time are such wall-clock values, so data age and dates compare and format as they are.
#pragma once

#include <cstdint>
#include <ctime>

namespace zunar::app {

// `moment` (a true time) as local wall-clock seconds.
std::int64_t LocalClockSeconds(std::time_t moment);

// Now, as local wall-clock seconds.
std::int64_t LocalClockSecondsNow();

}  // namespace zunar::app
