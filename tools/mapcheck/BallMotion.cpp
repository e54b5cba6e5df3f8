#include "tools/mapcheck/BallMotion.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Templates.h"

namespace hamroll {

namespace {

// Time the ball may take to roll off a ledge and for its size to clear the frog.
constexpr double kRollOffTime = 0.45;

}  // namespace

BallMotion::BallMotion(const Constants& constants) : constants_(constants) {
    const double g = constants_.gravity;
    const double vMax = constants_.maxDownwardSpeed;

    // Falling from rest: free fall until the fall speed is clamped, then steady.
    const double clampHeight = vMax * vMax / (2 * g);
    std::vector<double> fallTimes;
    for (int k = 0; k <= MaxFallRows; ++k) {
        double h = k;
        fallTimes.push_back(h <= clampHeight ? std::sqrt(2 * h / g) : vMax / g + (h - clampHeight) / vMax);
    }
    fall_ = Shifts(fallTimes);

    // A bounce or a fan starts the ball somewhere inside its cell, so one row of the height is
    // left out.
    bounceRows_ = std::max(0, static_cast<int>(std::floor(constants_.jumpValue)) - 1);
    fanRows_ = std::max(0, static_cast<int>(std::floor(constants_.floatingAmount)) - 1);
    bounce_ = Shifts(RiseTimes(constants_.jumpValue, bounceRows_));
    fan_ = Shifts(RiseTimes(constants_.floatingAmount, fanRows_));

    // The frog sits still between landing and its next hop. Of that, the ball is given what
    // is left after rolling off its ledge (and a margin for its size); then the rows a fall
    // from rest covers in that time.
    const double gm = constants_.monsterGravity;
    const double hopTime = gm > 0 ? 2 * std::sqrt(2 * std::max(0.0f, constants_.frogHop) / gm) : 0;
    const double window = constants_.frogWait - hopTime - kRollOffTime;
    timedFallRows_ = 0;
    while (timedFallRows_ < MaxFallRows && fallTimes[static_cast<size_t>(timedFallRows_) + 1] <= window) ++timedFallRows_;
}

namespace {

// A number in a component's block of an object template, if the template is there.
std::optional<float> TemplateValue(const char* name, const char* component, const char* field) {
    const ObjectTemplate* t = Templates::Get(name);
    if (!t || !t->data.contains("components") || !t->data["components"].is_array()) return std::nullopt;
    for (const Json& c : t->data["components"])
        if (c.is_object() && c.value("type", "") == component && c.contains(field) && c[field].is_number())
            return c[field].get<float>();
    return std::nullopt;
}

}  // namespace

BallMotion BallMotion::ForWorld(int world) {
    Constants c;
    if (!Templates::Get("Fan")) Templates::LoadFolder("Templates");
    if (auto v = TemplateValue("Fan", "Fan", "fanOutput")) c.fanColumn = std::max(1, static_cast<int>(std::ceil(*v)));
    if (auto v = TemplateValue("Fan", "Fan", "floatingAmount")) c.floatingAmount = *v;
    if (auto v = TemplateValue("Frog", "Monster_Frog", "jumpHeight")) c.frogHop = *v;
    if (world == 9) c.acceleration *= 0.4f;
    return BallMotion(c);
}

double BallMotion::SidewaysDistance(double t) const {
    const double a = constants_.acceleration, v = constants_.topSpeed;
    if (a <= 0 || v <= 0 || t <= 0) return 0;
    double reachTop = v / a;
    if (t <= reachTop) return 0.5 * a * t * t;
    return 0.5 * v * reachTop + v * (t - reachTop);
}

BallMotion::ShiftTable BallMotion::Shifts(const std::vector<double>& timeAtRow) const {
    ShiftTable table;
    for (size_t since = 0; since < timeAtRow.size(); ++since) {
        const double from = timeAtRow[since];
        std::vector<int> shifts;
        for (size_t k = 0; k + 1 < timeAtRow.size(); ++k) {
            int before = static_cast<int>(std::floor(SidewaysDistance(timeAtRow[k] - from)));
            int after = static_cast<int>(std::floor(SidewaysDistance(timeAtRow[k + 1] - from)));
            shifts.push_back(after - before);
        }
        table.push_back(std::move(shifts));
    }
    return table;
}

int BallMotion::Shift(const ShiftTable& table, int rows, int since) {
    if (since < 0 || since >= static_cast<int>(table.size())) return 0;
    const std::vector<int>& shifts = table[static_cast<size_t>(since)];
    if (rows < 0 || rows >= static_cast<int>(shifts.size())) return 0;
    return shifts[static_cast<size_t>(rows)];
}

std::vector<double> BallMotion::RiseTimes(float height, int rows) const {
    const double g = constants_.gravity;
    const double v0 = std::sqrt(2 * g * height);
    std::vector<double> times;
    for (int k = 0; k <= rows; ++k) times.push_back((v0 - std::sqrt(std::max(0.0, v0 * v0 - 2 * g * k))) / g);
    return times;
}

int BallMotion::FallShift(int rowsFallen, int since) const { return Shift(fall_, rowsFallen, since); }

int BallMotion::BounceShift(int rowsRisen, int since) const { return Shift(bounce_, rowsRisen, since); }

int BallMotion::FanShift(int rowsRisen, int since) const { return Shift(fan_, rowsRisen, since); }

int BallMotion::FallReach(int rows) const {
    int reach = 0;
    for (int k = 0; k < rows; ++k) reach += FallShift(k);
    return reach;
}

}  // namespace hamroll
