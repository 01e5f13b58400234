#pragma once
// The publisher's mailing address on the notice and the registration form.
// It is made up: nobody is to be found there.

#include <array>
#include <string_view>

namespace vx {

inline constexpr std::array<std::string_view, 4> kPublisherAddress = {
    "VORANEX FLIGHT SOFTWARE", "12 CATAPULT LANE", "FICTION BAY, XX 00000", "THE REPUBLIC OF NOWHERE"};

}  // namespace vx
