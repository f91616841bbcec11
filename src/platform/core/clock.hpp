// The wall clock: local date and time.
#pragma once

#include <cstdint>

namespace antariksa {

struct LocalTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// Seconds from 1970-01-01 00:00:00 on the same calendar, counting every day as 24 hours: local
// times are compared and moved by this count, as the clock on the wall reads them.
int64_t calendar_seconds(const LocalTime& time);
LocalTime local_time_at(int64_t calendar_seconds);

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual LocalTime now() const;
};

class FixedClock : public WallClock {
 public:
  explicit FixedClock(LocalTime time) : time_(time) {}
  LocalTime now() const override { return time_; }
  void set(LocalTime time) { time_ = time; }

 private:
  LocalTime time_;
};

}  // namespace antariksa
