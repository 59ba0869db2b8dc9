// The five aggregate functions. Each keeps the bounds of its kind up to date:
//   #count  lower = true elements, upper = true + undefined elements
//   #sum    lower/upper = sums over true elements plus over the possible ones
//   #times  the product of the true elements, bounded by the product of the possible positive ones
//   #min    upper = least true value, lower = least possible or true value
//   #max    lower = greatest true value, upper = greatest possible or true value
#pragma once

#include <climits>
#include <memory>

#include "core/aggregate_function.h"

// Copy and instantiation for every kind, each with its own extra fields.
template <class DERIVED>
class AggregateFunctionOfKind : public AGGREGATEFUNCTION {
  public:
    std::unique_ptr<AGGREGATEFUNCTION> newAggregateFunction() const override {
        return std::make_unique<DERIVED>(static_cast<const DERIVED&>(*this));
    }
    std::unique_ptr<AGGREGATEFUNCTION> instantiate(const TERM* substitution) const override {
        return std::make_unique<DERIVED>(static_cast<const DERIVED&>(*this), substitution);
    }

  protected:
    using AGGREGATEFUNCTION::AGGREGATEFUNCTION;
};

class COUNTFUNCTION : public AggregateFunctionOfKind<COUNTFUNCTION> {
  public:
    explicit COUNTFUNCTION(const AGGREGATEPRED& pred) : AggregateFunctionOfKind(pred) { reset(); }
    COUNTFUNCTION(const COUNTFUNCTION& other) = default;
    COUNTFUNCTION(const COUNTFUNCTION& other, const TERM* s) : AggregateFunctionOfKind(other, s) {}

    void reset() override;
    void addPossible(const TERM* value) override;
    void updateValue(const TERM* value, bool becameTrue) override;
};

class SUMFUNCTION : public AggregateFunctionOfKind<SUMFUNCTION> {
  public:
    explicit SUMFUNCTION(const AGGREGATEPRED& pred) : AggregateFunctionOfKind(pred) { reset(); }
    SUMFUNCTION(const SUMFUNCTION& other) = default;
    SUMFUNCTION(const SUMFUNCTION& other, const TERM* s) : AggregateFunctionOfKind(other, s) {}

    void reset() override;
    void addPossible(const TERM* value) override;
    void updateValue(const TERM* value, bool becameTrue) override;
};

class TIMESFUNCTION : public AggregateFunctionOfKind<TIMESFUNCTION> {
  public:
    AggregateValue product = 1;   // product of the values of the elements known true
    unsigned undefinedZeros = 0;  // undefined elements of value 0 (counted by finalizeValue)

    explicit TIMESFUNCTION(const AGGREGATEPRED& pred) : AggregateFunctionOfKind(pred) { reset(); }
    TIMESFUNCTION(const TIMESFUNCTION& other) = default;
    TIMESFUNCTION(const TIMESFUNCTION& other, const TERM* s)
        : AggregateFunctionOfKind(other, s), product(other.product), undefinedZeros(other.undefinedZeros) {}

    void reset() override;
    void addPossible(const TERM* value) override;
    void updateValue(const TERM* value, bool becameTrue) override;
    void finalizeValue() override;
};

class MINFUNCTION : public AggregateFunctionOfKind<MINFUNCTION> {
  public:
    int possibleMin = INT_MIN;  // least possible value; INT_MIN: none seen yet
    int trueMin = INT_MAX;      // least true value; INT_MAX: none seen yet

    explicit MINFUNCTION(const AGGREGATEPRED& pred) : AggregateFunctionOfKind(pred) { reset(); }
    MINFUNCTION(const MINFUNCTION& other) = default;
    MINFUNCTION(const MINFUNCTION& other, const TERM* s)
        : AggregateFunctionOfKind(other, s), possibleMin(other.possibleMin), trueMin(other.trueMin) {}

    void reset() override;
    void addPossible(const TERM* value) override;
    void updateValue(const TERM* value, bool becameTrue) override;
    bool isEmptyUndefined() const override;
    int getMinPossible() const override { return possibleMin; }
    int getMinTrue() const override { return trueMin; }
    void setMinPossible(int v) override { possibleMin = v; }
    void setMinTrue(int v) override { trueMin = v; }

  private:
    void updateBounds();
};

class MAXFUNCTION : public AggregateFunctionOfKind<MAXFUNCTION> {
  public:
    int possibleMax = INT_MIN;  // greatest possible value; INT_MIN: none seen yet
    int trueMax = INT_MIN;      // greatest true value; INT_MIN: none seen yet

    explicit MAXFUNCTION(const AGGREGATEPRED& pred) : AggregateFunctionOfKind(pred) { reset(); }
    MAXFUNCTION(const MAXFUNCTION& other) = default;
    MAXFUNCTION(const MAXFUNCTION& other, const TERM* s)
        : AggregateFunctionOfKind(other, s), possibleMax(other.possibleMax), trueMax(other.trueMax) {}

    void reset() override;
    void addPossible(const TERM* value) override;
    void updateValue(const TERM* value, bool becameTrue) override;
    bool isEmptyUndefined() const override;
    int getMaxPossible() const override { return possibleMax; }
    int getMaxTrue() const override { return trueMax; }
    void setMaxPossible(int v) override { possibleMax = v; }
    void setMaxTrue(int v) override { trueMax = v; }

  private:
    void updateBounds();
};
