#ifndef LOUDNESSENGINE_FRAMEWORK_GLIDER_H
#define LOUDNESSENGINE_FRAMEWORK_GLIDER_H

#include <string>

class GliderGroup;

// One smoothed value: instead of jumping to a newly set value it moves there
// over the glide time along the shape of its kind.
class Glider
{
public:
    enum Kind { Step = 0, Linear, Spline, Spline2, Exp1, Exp2, Exp3, KindCount };

    Glider();
    ~Glider();

    Glider(const Glider &) = delete;
    Glider &operator=(const Glider &) = delete;

    const std::string &GetName() const { return name; }
    void SetName(const std::string &newName) { name = newName; }
    void Configure(int newKind, double time, double arrivalThreshold);
    void Reconfigure();
    void SetType(int newKind, double time, double arrivalThreshold);
    // Throws "Unknown glider type." for a name outside the kind table.
    void SetTypeByName(const std::string &kindName, double time, double arrivalThreshold);
    // mode 0 glides, mode 1 sets at once.
    void SetValue(double x, int mode);
    void SetGroupMaster(Glider *m);
    void CheckActivate();
    bool HasArrived() const;
    // One advance by the kind's motion (the manager's tick).
    void Advance();

    double value = 0.0;
    double target = 0.0;
    double *targetSlot;
    double stageA = 0.0;
    double stageB = 0.0;
    double increment = 0.0;
    double progress = 0.0;
    double glideTime = 0.0;
    double threshold = 1e-6;
    GliderGroup *group = nullptr;
    std::string name = "Glider";
    int kind = Step;
    bool active = false;
    bool pending = false;
    Glider *master = nullptr;
    Glider *lastFollower = nullptr;
};

const char *GliderKindName(int index);
std::string GliderParameterName(const std::string &gliderName);
// The text after the first four characters; std::out_of_range
// ("basic_string::substr") for a shorter text.
std::string GliderNameFromParameter(const std::string &parameterName);

#endif
