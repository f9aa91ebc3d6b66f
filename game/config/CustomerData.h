// One entry of a level's customer list: who may come to the counter.
#pragma once

enum class CustomerType {
    RandomAll = 0,
    RandomAdult = 1,
    RandomKid = 2,
    IdBased = 3,
};

struct CustomerData {
    CustomerType customerType = CustomerType::RandomAll;
    // The customer's number for IdBased, else 0.
    int id = 0;

    friend bool operator==(const CustomerData&, const CustomerData&) = default;
};
