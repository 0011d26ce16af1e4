#pragma once

#include <cstdint>
#include <memory>

namespace zn {

// The primary directions object: its rate methods and converse methods. The
// start-up state creates the one instance and the settings loader sets the
// rate key and the converse method, each limited to its count. The rates,
// types and methods themselves come with the primary directions.
class PrimaryDirectionsClass {
  public:
    std::int16_t NumRateMethods() const { return 7; }
    std::int16_t NumConverseMethods() const { return 2; }
    std::int16_t PrimaryRateKey() const { return rateKey_; }
    void SetPrimaryRateKey(std::int16_t key) { rateKey_ = key; }
    std::int16_t ConverseMethod() const { return converseMethod_; }
    void SetConverseMethod(std::int16_t method) { converseMethod_ = method; }

  private:
    std::int16_t rateKey_ = 1;
    std::int16_t converseMethod_ = 1;
};

// The van Dam primary directions object; start-up only creates it.
class PrimaryVanDamClass {};

extern std::unique_ptr<PrimaryDirectionsClass> PrimaryDirections;
extern std::unique_ptr<PrimaryVanDamClass> PrimaryVanDam;

} // namespace zn
