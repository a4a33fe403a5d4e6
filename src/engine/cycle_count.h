// The clock of the calculation statistics: the processor's time-stamp counter.
#pragma once

#include <cstdint>

namespace pelmora {

// Processor time-stamp counter (or a monotonic clock where none exists).
uint64_t CycleCount();

// Adds the counts spent during its lifetime to a step's total, whichever way the step returns.
class TCycleMeter {
 public:
  explicit TCycleMeter(uint64_t& total) : FTotal(total), FStart(CycleCount()) {}
  ~TCycleMeter() { FTotal += CycleCount() - FStart; }
  TCycleMeter(const TCycleMeter&) = delete;
  TCycleMeter& operator=(const TCycleMeter&) = delete;

 private:
  uint64_t& FTotal;
  uint64_t FStart;
};

}  // namespace pelmora
