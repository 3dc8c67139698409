/*
 * Builds the device's services in one go from the settings and the resource folder.
 */
#include "platform/device_services.h"

#include "platform/device_id.h"

namespace platform {
namespace {

std::vector<StoreProduct> productsOf(const Settings& settings) {
  std::vector<StoreProduct> products;
  for (const ProductPrice& offer : settings.prices) products.push_back({offer.id, offer.price});
  return products;
}

}  // namespace

// Members are initialized in the order the class declares them, so deviceId must stay declared
// before preferences and signIn, which read it. An exception from one step ends the construction.
DeviceServices::DeviceServices(const Settings& settings, const std::filesystem::path& resources, SecondsClock realClock)
    : deviceId(loadOrCreateDeviceId(settings.dataFolder)),
      preferences(openPreferences(settings.dataFolder, deviceId)),
      signIn(deviceId),
      store(productsOf(settings)),
      video(std::move(realClock)),
      profanityFilter(ProfanityFilter::load(resources / kProfanityList)) {}

}  // namespace platform
