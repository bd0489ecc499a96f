/*
 * Declares the abstract control surface a host drives: choosing an algorithm and a mode, setting
 * and reading block parameters, setting the sample rate, starting and stopping streaming, and
 * passing frames as float or double.
 */
#ifndef LOUDNESSENGINE_FRAMEWORK_AFALGORITHMINTERFACE_H
#define LOUDNESSENGINE_FRAMEWORK_AFALGORITHMINTERFACE_H

#include <string>
#include <vector>

class AFData;

// The control interface of the framework. Failures are thrown texts.
class AFAlgorithmInterface
{
public:
    virtual ~AFAlgorithmInterface() = default;

    virtual int GetNumInputs() const = 0;
    virtual int GetNumOutputs() const = 0;
    virtual void SetParameterUpdateStrategy(int strategy) = 0;
    // AFAlgorithmManager takes ownership of value, and frees it on failure too.
    virtual void SetParameter(const std::string &blockName, const std::string &parameterName, AFData *value) = 0;
    virtual const AFData *GetParameter(const std::string &blockName, const std::string &parameterName) const = 0;
    virtual void SetMode(const std::string &modeName) = 0;
    virtual void GetModeNames(std::vector<std::string> &names) const = 0;
    virtual void SetAlgorithm(const std::string &algorithmName) = 0;
    virtual void GetAlgorithmNames(std::vector<std::string> &names) const = 0;
    virtual void SetSampleRate(double rate) = 0;
    virtual void StartStreaming() = 0;
    virtual void StopStreaming() = 0;
    // The float and double overloads differ only in the sample type.
    virtual void ProcessFrames(const float *const *inputs, float *const *outputs, int count) = 0;
    virtual void ProcessFrames(const double *const *inputs, double *const *outputs, int count) = 0;
};

#endif
