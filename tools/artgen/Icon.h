#pragma once

// The small pictures of the interface, the inventory items and the knowledge entries.
enum class Icon {
    Crystal,
    Lamp,
    AdBadge,
    Lock,
    BackArrow,
    ForwardArrow,
    Close,
    Star,
    Heart,
    Friendship,
    Settings,
    Profile,
    Home,
    Book,
    Achievement,
    Key,
    Letter,
    Potion,
    Amulet,
    Map,
    Scroll,
    RuneStone,
    Herb,
};
