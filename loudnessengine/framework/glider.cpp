/*
 * Moves a glider's value toward a target over its glide time. Configure turns the kind and glide
 * time into per-tick increments once the group has a manager, an owner and a positive sample rate.
 * SetValue either starts a glide, deriving stages from the current value, writing the target
 * through targetSlot and activating with the manager, or jumps at once. Advance moves one tick
 * along the kind's curve. Gliders sharing a master are reconfigured together.
 */
#include "loudnessengine/framework/glider.h"

#include "loudnessengine/framework/aferrortext.h"
#include "loudnessengine/framework/glidergroup.h"
#include "loudnessengine/framework/glidermanager.h"

#include <cmath>

namespace {

// Ordered as the Kind enum, so a name's index is its kind value, for SetTypeByName and
// GliderKindName.
const char *const kindNames[Glider::KindCount] = { "Step", "Linear", "Spline", "Spline2", "Exp1", "Exp2", "Exp3" };

// Cubic ease 3q²-2q³: 0 at q=0, 0.5 at q=0.5, 1 at q=1, flat at both ends.
double smoothstep(double q)
{
    return q * q * (3 - 2 * q);
}

} // namespace

// targetSlot starts at value, so until Configure picks a gliding kind any new target lands
// straight in value.
Glider::Glider()
    : targetSlot(&value)
{
}

Glider::~Glider()
{
    if (group) {
        if (group->manager())
            group->manager()->Deactivate(this);
        group->Unregister(this);
    }
}

void Glider::Configure(int newKind, double time, double arrivalThreshold)
{
    kind = newKind;
    glideTime = time;
    threshold = arrivalThreshold;
    pending = true;
    // Without a group, manager, owner or positive sample rate the settings are only stored and
    // pending stays true; Reconfigure repeats the call later with the same values.
    if (!group || !group->manager() || !group->owner() || !(group->OwnerSampleRate() > 0))
        return;
    pending = false;
    // Ticks per glide, e.g. 0.1 s at 48000 Hz with a tick interval of 480 gives 10 steps.
    const double steps = glideTime * group->OwnerSampleRate() / group->manager()->tickInterval;
    switch (kind) {
    // The last target written through targetSlot becomes the value, and targetSlot goes back to
    // value so later targets take effect at once.
    case Step:
        value = *targetSlot;
        targetSlot = &value;
        break;
    case Linear:
        // stageB is the per-tick step; 0 holds the value still until SetValue sets a step.
        stageB = 0.0;
        target = value;
        targetSlot = &target;
        increment = 1 / steps;
        break;
    case Spline:
    case Spline2:
        target = value;
        targetSlot = &target;
        increment = 1 / steps;
        // Progress 1 puts the curve at its end point.
        progress = 1.0;
        break;
    default:
        stageA = stageB = target = value;
        targetSlot = &target;
        // Chosen so that (1-increment)^steps = 0.001, i.e. a thousandth of the gap is left after
        // the glide time; with 10 steps increment is about 0.499.
        increment = 1 - std::pow(0.001, 1 / steps);
        break;
    }
}

void Glider::Reconfigure()
{
    Configure(kind, glideTime, threshold);
}

void Glider::SetType(int newKind, double time, double arrivalThreshold)
{
    Configure(newKind, time, arrivalThreshold);
    // A glider with a master passes the settings on to every group member that shares that master;
    // the member list is copied before the loop.
    if (!master || !group)
        return;
    const std::vector<Glider *> members = group->gliders();
    for (Glider *g : members) {
        if (g->master == master)
            g->Configure(newKind, time, arrivalThreshold);
    }
}

void Glider::SetTypeByName(const std::string &kindName, double time, double arrivalThreshold)
{
    for (int i = 0; i < KindCount; ++i) {
        if (kindName == kindNames[i]) {
            SetType(i, time, arrivalThreshold);
            return;
        }
    }
    throw AFErrorText("Unknown glider type.");
}

void Glider::SetValue(double x, int mode)
{
    GliderManager *manager = group ? group->manager() : nullptr;
    // Glides only when the group's manager is enabled and mode is not 1; any mode other than 0 or
    // 1 then changes nothing.
    if (manager && manager->enabled && mode != 1) {
        if (mode != 0)
            return;
        // Linear keeps the direction in stageA and the step per tick in stageB, e.g. from 0 to 1
        // with increment 0.1 the step is 0.1.
        if (kind == Linear) {
            stageA = x < value ? -1.0 : 1.0;
            stageB = (x - value) * increment;
        } else if (kind == Spline || kind == Spline2) {
            // Spline kinds run from the current value (stageA) over the distance stageB,
            // restarting progress at 0.
            stageA = value;
            stageB = x - value;
            progress = 0.0;
        }
        *targetSlot = x;
        // For Step, targetSlot points at value, so the new value applies at once and HasArrived
        // stays true; other kinds keep it as target and get activated.
        CheckActivate();
        return;
    }
    // Immediate set: the stages are reset so a later Advance holds x, and the manager drops the
    // glider.
    if (kind == Linear) {
        stageA = x < value ? -1.0 : 1.0;
        stageB = 0.0;
    } else if (kind == Spline || kind == Spline2) {
        stageA = x;
        stageB = 0.0;
        progress = 0.0;
    } else if (kind >= Exp1) {
        stageA = stageB = x;
    }
    value = target = x;
    if (manager)
        manager->Deactivate(this);
}

void Glider::SetGroupMaster(Glider *m)
{
    if (!m) {
        master = nullptr;
        return;
    }
    // Follows the master chain to its root, a glider whose master is null or itself, or stops on
    // reaching this glider.
    while (m->master && m->master != m && m != this)
        m = m->master;
    // A root with no master becomes its own master.
    if (!m->master)
        m->master = m;
    // A glider outside any group joins the master's group under the master's name; a master still
    // named "Glider" counts as not registered.
    if (!group) {
        if (m->name == "Glider")
            throw AFErrorText("The glider-group master must be Register'ed before using it with SetGroupMaster().");
        if (m->group)
            m->group->Register(this, m->name);
    }
    master = m;
}

bool Glider::HasArrived() const
{
    // Step always counts as arrived; other kinds when closer than threshold, 1e-6 by default.
    return kind == Step || std::fabs(value - target) < threshold;
}

void Glider::CheckActivate()
{
    if (!HasArrived() && group && group->manager())
        group->manager()->Activate(this);
}

void Glider::Advance()
{
    switch (kind) {
    case Linear: {
        // d is the overshoot after one step. With stageA 1 (rising), a negative d gives
        // value+stageB and a positive d gives target, so the ramp stops there; stageA -1 mirrors
        // this. E.g. value 0.95, target 1, step 0.1: d is 0.05 and value becomes 1.
        const double d = value + stageB - target;
        value = target + 0.5 * (d - stageA * std::fabs(d));
        break;
    }
    case Spline:
    case Spline2: {
        const double p = progress + increment;
        // Equals min(p, 1), so progress stops at 1 and the value at stageA+stageB.
        progress = 0.5 * ((p + 1) - std::fabs(1 - p));
        const double s = smoothstep(progress);
        // Spline2 applies the ease twice, for a flatter start and end.
        value = stageA + stageB * (kind == Spline ? s : smoothstep(s));
        break;
    }
    case Exp1:
        // Each tick closes the fraction increment of the gap; Exp2 and Exp3 chain two and three
        // such stages through stageA and stageB.
        value = value + (target - value + 1e-7) * increment;
        break;
    case Exp2:
        stageA = stageA + (target - stageA + 1e-7) * increment;
        value = value + (stageA - value + 1e-7) * increment;
        break;
    case Exp3:
        stageB = stageB + (target - stageB + 1e-7) * increment;
        stageA = stageA + (stageB - stageA + 1e-7) * increment;
        value = value + (stageA - value + 1e-7) * increment;
        break;
    default:
        break;
    }
}

const char *GliderKindName(int index)
{
    // An index outside the kind table gives an empty name.
    return index >= 0 && index < Glider::KindCount ? kindNames[index] : "";
}

std::string GliderParameterName(const std::string &gliderName)
{
    return "GLD_" + gliderName;
}

std::string GliderNameFromParameter(const std::string &parameterName)
{
    // Drops the four characters of the "GLD_" prefix that GliderParameterName adds, e.g.
    // "GLD_Gain" gives "Gain".
    return parameterName.substr(4);
}
