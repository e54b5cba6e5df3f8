#pragma once
// The one game-services client of the process. Until another is installed it is the local
// client (LocalGameServicesClient), which keeps its account in the data folder.
#include <memory>

#include "engine/services/GameServicesClient.h"

namespace hamroll {

class GameServices {
public:
    static GameServicesClient& Client();
    // Installs a client; nullptr goes back to a fresh local one.
    static void SetClient(std::unique_ptr<GameServicesClient> client);
};

}  // namespace hamroll
