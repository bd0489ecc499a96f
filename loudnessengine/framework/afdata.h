#ifndef LOUDNESSENGINE_FRAMEWORK_AFDATA_H
#define LOUDNESSENGINE_FRAMEWORK_AFDATA_H

#include <complex>
#include <cstdint>
#include <string>
#include <vector>

// Type codes of AFData; on the wire they travel as numbers.
enum AFDataType : int32_t {
    AF_STRING = 1,
    AF_REAL = 2,
    AF_COMPLEX = 3,
    AF_RECURSIVE = 4
};

typedef std::vector<int32_t> AFDims;

// The framework's one value type: a typed array of texts, doubles, complex
// numbers or owned child objects. Elements are addressed by one index; the
// fields are read and written directly by the framework's parts.
class AFData
{
public:
    AFData();
    AFData(int32_t size, int32_t type);
    AFData(const AFDims &dims, int32_t type);
    explicit AFData(const std::vector<double> &values);
    explicit AFData(const std::vector<std::string> &texts);
    explicit AFData(const char *text);
    explicit AFData(const std::string &text);
    AFData(const std::string &name, double value);
    AFData(const AFDims &dims, const std::vector<double> &values);
    AFData(const double *values, int32_t n);
    AFData(const AFData &other);
    AFData &operator=(const AFData &other);
    ~AFData();

    void Init(const AFDims &dims, int32_t type);

    bool IsEmpty() const;
    bool IsRealVector() const;
    bool IsRealScalar() const;
    static const char *TypeName(int32_t type);
    void DimsToString(std::string &out) const;
    void ToString(std::string &out) const;

    bool operator==(const AFData &other) const;
    bool operator!=(const AFData &other) const { return !(*this == other); }

    // Whether element storage exists for this type code.
    static bool IsKnownType(int32_t type) { return type >= AF_STRING && type <= AF_RECURSIVE; }

    AFDims dims;
    int32_t count = 0;
    int32_t fillPos = 0;
    int32_t type = AF_REAL;
    std::vector<std::string> strings;
    std::vector<double> reals;
    std::vector<std::complex<double>> complexes;
    std::vector<AFData *> children; // owned, may hold nulls

private:
    void release();
    void copyElements(const AFData &other);
};

typedef std::vector<AFData *> AFDataVect;

AFDims MakeDims(int n, const int32_t *sizes);
void ClearAFDataVect(AFDataVect &list);
// "(null)" for an absent object, else AFData::ToString.
void AFDataToString(const AFData *data, std::string &out);

#endif
