// The levels document as it is written: the days and their levels, the drawer's starting cash, the category
// unlocks. Field names are the document's, exact and case-sensitive; a missing number reads as 0, a
// missing boolean as false, a missing text or list as empty and a missing object as absent.
#pragma once

#include "game/config/TheftConfig.h"

#include <optional>
#include <string>
#include <vector>

namespace levels_json {

// Pieces of each denomination in a new player's drawer.
struct InitialCash {
    int Cent1 = 0, Cent5 = 0, Cent10 = 0, Cent25 = 0, Cent50 = 0;
    int Dollar1 = 0, Dollar5 = 0, Dollar10 = 0, Dollar20 = 0, Dollar50 = 0;

    template <class M>
    void MapFields(M& m) {
        m("Cent1", Cent1);
        m("Cent5", Cent5);
        m("Cent10", Cent10);
        m("Cent25", Cent25);
        m("Cent50", Cent50);
        m("Dollar1", Dollar1);
        m("Dollar5", Dollar5);
        m("Dollar10", Dollar10);
        m("Dollar20", Dollar20);
        m("Dollar50", Dollar50);
    }
};

// Loose goods to be weighed: the weight of one piece and the weight the customer asks for.
struct Scale {
    double PerPiece = 0;
    double Total = 0;

    template <class M>
    void MapFields(M& m) {
        m("PerPiece", PerPiece);
        m("Total", Total);
    }
};

// One quick sale of a rush hour. The document writes these as levels; only these three fields count.
struct RushHourLevel {
    int Product = 0;
    double Price = 0;
    bool Barcode = false;

    template <class M>
    void MapFields(M& m) {
        m("Product", Product);
        m("Price", Price);
        m("Barcode", Barcode);
    }
};

struct RushHour {
    int Cost = 0;     // entry price in whole money units; 0 means no rush hour
    int Reward = 0;   // paid on winning
    int Duration = 0; // seconds on the countdown
    std::vector<RushHourLevel> Levels;

    template <class M>
    void MapFields(M& m) {
        m("Cost", Cost);
        m("Reward", Reward);
        m("Duration", Duration);
        m("Levels", Levels);
    }
};

struct FruitsMechanic {
    int Duration = 0; // seconds for the needle's full sweep
    int Reward = 0;
    int Fruit = 0; // kFruitProductBase plus the produce's FruitType

    template <class M>
    void MapFields(M& m) {
        m("Duration", Duration);
        m("Reward", Reward);
        m("Fruit", Fruit);
    }
};

// One sale.
struct Level {
    int Product = 0; // 1-based into the product list; 0 none; on a scale level kFruitProductBase + fruit type
    double Price = 0;
    std::string CashPayment; // "1x20,2x1": count, the letter x, denomination
    bool Barcode = false;
    bool Card = false;
    std::optional<levels_json::Scale> Scale;
    std::optional<levels_json::RushHour> RushHour;
    std::optional<levels_json::FruitsMechanic> FruitsMechanic;
    int Key = 0; // 0, or the banknote slot (1, 5, 10, 20, 50) that hides a chest key
    int TimeLimit = 0;
    bool Alarm = false;
    bool VIPCustomer = false;
    std::optional<TheftConfig> Theft;
    std::string Customers; // "kid,7,adult"; empty for anyone

    template <class M>
    void MapFields(M& m) {
        m("Product", Product);
        m("Price", Price);
        m("CashPayment", CashPayment);
        m("Barcode", Barcode);
        m("Card", Card);
        m("Scale", Scale);
        m("RushHour", RushHour);
        m("FruitsMechanic", FruitsMechanic);
        m("Key", Key);
        m("TimeLimit", TimeLimit);
        m("Alarm", Alarm);
        m("VIPCustomer", VIPCustomer);
        m("Theft", Theft);
        m("Customers", Customers);
    }
};

struct Day {
    std::vector<Level> Levels;

    template <class M>
    void MapFields(M& m) {
        m("Levels", Levels);
    }
};

// A product category (an ItemCategory number) and the cumulative sale count that unlocks it.
struct Unlock {
    int RequiredSale = 0;
    int Category = 0;

    template <class M>
    void MapFields(M& m) {
        m("RequiredSale", RequiredSale);
        m("Category", Category);
    }
};

} // namespace levels_json

struct JsonRoot {
    // Lowest build version that may use the document; empty means "1.0".
    std::string MinimumVersion;
    std::optional<levels_json::InitialCash> InitialCash;
    std::vector<levels_json::Day> Days;
    std::vector<levels_json::Unlock> Unlocks;

    template <class M>
    void MapFields(M& m) {
        m("MinimumVersion", MinimumVersion);
        m("InitialCash", InitialCash);
        m("Days", Days);
        m("Unlocks", Unlocks);
    }
};
