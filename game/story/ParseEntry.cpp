#include "game/story/ParseEntry.h"

#include "game/backend/NetworkManager.h"

namespace varmo {

const std::string& ParseEntry::PlayerName() {
    if (!playerName) {
        std::optional<std::string> stored;
        NetworkManager* network = NetworkManager::NM();
        if (network) {
            network->GetDatabaseEntry(network->GetBookName() + "playerName", stored);
        }
        playerName = stored.value_or(std::string());
        // A reader who has not chosen a name yet reads as the hero of the book.
        if (playerName->empty() && network && network->GetCurrentBook()) {
            playerName = network->GetCurrentBook()->heroName;
        }
    }
    return *playerName;
}

} // namespace varmo
