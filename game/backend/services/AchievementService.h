#pragma once

#include "engine/async/AsyncOwner.h"
#include "engine/async/Task.h"
#include "game/backend/IAchievementFacade.h"
#include "game/backend/IAnalytics.h"
#include "game/backend/services/IAchievementSetup.h"
#include "game/model/Achievement.h"
#include "platform/content/ContentBundles.h"
#include "platform/database/DatabaseReference.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varmo {

class DbService;

// The reader's achievements: the catalogue "AchievementData" copied into a table of live states, the
// states kept in users/{uid}/achievements ("1" Unlocked, "2" Received, nothing for Locked), the unlock when
// the conditions hold or when the story unlocks one by id, and the claim that pays the reward the hosted
// price table names at claim time. States only move forward, and each achievement is paid once.
class AchievementService : public engine::AsyncOwner, public IAchievementSetup {
public:
    static constexpr std::string_view AchievementDataKey = "AchievementData";
    static constexpr std::string_view AchievementsNode = "achievements";
    static constexpr std::string_view CrystalKey = "crystal";
    static constexpr std::string_view LampKey = "lamp";
    static constexpr std::string_view CrystalRewardKey = "crystalReward";
    static constexpr std::string_view LampRewardKey = "lampReward";
    static constexpr std::string_view SetupVarmoId = "SetupVarmo";

    // priceTableRegion is the price table's root (priceTable/US); facade is what the conditions read.
    AchievementService(DbService& dbService, IAchievementFacade& facade, IAnalytics& analytics,
                       platform::ContentBundles& contentBundles,
                       platform::DatabaseReference priceTableRegion);

    // Keeps the node (users/{uid}/achievements), rebuilds the table from the catalogue and the stored
    // states, then checks every condition; a condition that cannot be read is logged and leaves its
    // achievement Locked. Fails on a failed load or read and on an id the catalogue holds twice.
    engine::Task<> SetupAchievementsForUser(platform::DatabaseReference node) override;
    // Checks the conditions of every Locked achievement and unlocks those that hold; one achievement whose
    // check fails does not stop the others, and the combined task then fails.
    engine::Task<> CheckAchievementStatements();
    // Moves a Locked achievement to Unlocked at once and then writes "1"; an unknown id is logged and
    // ignored.
    engine::Task<> UnlockAchievementState(std::string id);
    // Pays an Unlocked achievement's reward and moves it to Received: the amounts and the stored state "2"
    // are one atomic write, and a state already stored as "2" pays nothing. A claim made while one of the
    // same achievement runs waits for that one instead of paying again; an unknown id is logged and ignored.
    // A failure leaves the achievement Unlocked with nothing paid.
    engine::Task<> GiveAchievementReward(std::string id);
    // The table in catalogue order; empty until the first set-up completes.
    const std::vector<Achievement>& GetAchievementData() const { return _byId; }

private:
    Achievement* Find(const std::string& id);
    engine::Task<> PayAchievementReward(std::string id);

    DbService& _dbService;
    IAchievementFacade& _facade;
    IAnalytics& _analytics;
    platform::ContentBundles& _contentBundles;
    platform::DatabaseReference _priceTableRegion;
    std::optional<platform::DatabaseReference> _uuidReference;
    std::vector<Achievement> _byId;
    // Claims whose payment is under way, by id.
    std::map<std::string, engine::Task<>, std::less<>> _rewardsInProgress;
};

} // namespace varmo
