/*
 * Keeps one typed array whose storage is chosen by the type code. Every constructor and assignment
 * goes through Init, which frees the previous contents, stores the dims, derives count and sizes
 * only the vector that matches the type. fillPos counts the elements a filler has written so far.
 * Copies clone child objects deeply. ToString renders at most 50 elements, and operator== compares
 * type, dims and then elements, recursing into children.
 */
#include "loudnessengine/framework/afdata.h"

#include <cstdio>

namespace {

// Limits how many elements ToString renders before it appends "...".
constexpr int32_t MaxPrintedElements = 50;

struct TypeText
{
    int32_t type;
    const char *name;
    const char *emptyText;
};

// Codes missing from this table make TypeName answer "unknown-type" and make ToString stop after
// the dims.
const TypeText typeTexts[] = {
    { AF_STRING, "string", "(empty string-type)" },
    { AF_REAL, "real", "(empty real-type)" },
    { AF_COMPLEX, "complex", "(empty complex-type)" },
    { AF_RECURSIVE, "data", "(empty recursive-data-type)" },
};

const TypeText *findType(int32_t type)
{
    for (const TypeText &t : typeTexts) {
        if (t.type == type)
            return &t;
    }
    return nullptr;
}

std::string formatGeneral(double value, int digits)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    return buffer;
}

// Empty dims or a single zero give 0; otherwise the result is the product, with negative sizes
// counted as 0, capped at INT32_MAX. For example {3,4} gives 12, {2,-1} gives 0, and {65536,65536}
// gives 2^32, capped to 2147483647.
int32_t elementCount(const AFDims &dims)
{
    if (dims.empty() || (dims.size() == 1 && dims[0] == 0))
        return 0;
    int64_t count = 1;
    for (int32_t size : dims)
        count *= size < 0 ? 0 : size;
    return count > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count);
}

} // namespace

AFData::AFData()
{
    // One dimension of size 0, so the object is an empty real.
    Init(AFDims{ 0 }, AF_REAL);
}

AFData::AFData(int32_t size, int32_t type)
{
    Init(AFDims{ size }, type);
}

AFData::AFData(const AFDims &dims, int32_t type)
{
    Init(dims, type);
}

AFData::AFData(const std::vector<double> &values)
{
    Init(AFDims{ static_cast<int32_t>(values.size()) }, AF_REAL);
    for (double v : values)
        reals[fillPos++] = v;
}

AFData::AFData(const std::vector<std::string> &texts)
{
    Init(AFDims{ static_cast<int32_t>(texts.size()) }, AF_STRING);
    for (const std::string &t : texts)
        strings[fillPos++] = t;
}

AFData::AFData(const char *text)
    : AFData(std::string(text))
{
}

AFData::AFData(const std::string &text)
{
    Init(AFDims{ 1 }, AF_STRING);
    strings[fillPos++] = text;
}

// Builds two owned children: the name as a one-element text and the value as a one-element real.
AFData::AFData(const std::string &name, double value)
{
    Init(AFDims{ 2 }, AF_RECURSIVE);
    children[fillPos++] = new AFData(name);
    children[fillPos++] = new AFData(std::vector<double>{ value });
}

AFData::AFData(const AFDims &dimensions, const std::vector<double> &values)
{
    // Fewer values than elements leave the rest at the 0.0 that Init assigned.
    Init(dimensions, AF_REAL);
    // Values beyond the element count are dropped instead of overrunning.
    for (double v : values) {
        if (fillPos >= count)
            break;
        reals[fillPos++] = v;
    }
}

AFData::AFData(const double *values, int32_t n)
{
    // Reads exactly count values; n of zero or below yields count 0, and nothing is read.
    Init(AFDims{ n }, AF_REAL);
    for (int32_t i = 0; i < count; ++i)
        reals[fillPos++] = values[i];
}

AFData::AFData(const AFData &other)
{
    // Init sizes children before copyElements writes into them by index.
    Init(other.dims, other.type);
    copyElements(other);
}

AFData &AFData::operator=(const AFData &other)
{
    // Without this check, Init would free the very children that copyElements is about to clone.
    if (this == &other)
        return *this;
    Init(other.dims, other.type);
    copyElements(other);
    return *this;
}

AFData::~AFData()
{
    release();
}

// Deletes the owned children (deleting a null does nothing) and empties every storage vector.
void AFData::release()
{
    for (AFData *child : children)
        delete child;
    children.clear();
    strings.clear();
    reals.clear();
    complexes.clear();
}

void AFData::Init(const AFDims &dimensions, int32_t typeCode)
{
    // Runs first so that re-initialising frees old children; only the vector for typeCode gets
    // storage. An unknown code gets none, though count still follows dims.
    release();
    dims = dimensions;
    type = typeCode;
    fillPos = 0;
    count = elementCount(dims);
    const size_t n = static_cast<size_t>(count);
    switch (type) {
    case AF_STRING: strings.resize(n); break;
    case AF_REAL: reals.assign(n, 0.0); break;
    case AF_COMPLEX: complexes.assign(n, std::complex<double>()); break;
    case AF_RECURSIVE: children.assign(n, nullptr); break;
    default: break;
    }
}

// For an unknown type nothing is copied and fillPos stays 0. Null children stay null, and others
// are cloned recursively through the copy constructor. Setting fillPos to count marks the copy as
// full.
void AFData::copyElements(const AFData &other)
{
    if (!IsKnownType(type))
        return;
    strings = other.strings;
    reals = other.reals;
    complexes = other.complexes;
    for (size_t i = 0; i < other.children.size(); ++i)
        children[i] = other.children[i] ? new AFData(*other.children[i]) : nullptr;
    fillPos = count;
}

bool AFData::IsEmpty() const
{
    // Dims {0} or {2,0} count as empty.
    return dims.empty() || count == 0;
}

bool AFData::IsRealVector() const
{
    return type == AF_REAL && dims.size() == 1 && dims[0] != 0;
}

bool AFData::IsRealScalar() const
{
    return type == AF_REAL && dims.size() == 1 && dims[0] == 1;
}

const char *AFData::TypeName(int32_t typeCode)
{
    const TypeText *t = findType(typeCode);
    return t ? t->name : "unknown-type";
}

void AFData::DimsToString(std::string &out) const
{
    out = "[";
    for (size_t i = 0; i < dims.size(); ++i) {
        if (i > 0)
            out += " x ";
        // Sizes are printed unsigned; {2,3} becomes "[2 x 3]".
        out += std::to_string(static_cast<uint32_t>(dims[i]));
    }
    out += "]";
}

// Reals {1.5, 2} give "[2] = 1.5, 2". Texts are quoted and joined by a comma with no space. A
// child is shown only as its type name and dims, never its contents.
void AFData::ToString(std::string &out) const
{
    DimsToString(out);
    out += " = ";
    const TypeText *t = findType(type);
    if (!t)
        return;
    if (count == 0) {
        out += t->emptyText;
        return;
    }
    const int32_t shown = count < MaxPrintedElements ? count : MaxPrintedElements;
    for (int32_t i = 0; i < shown; ++i) {
        switch (type) {
        case AF_STRING:
            out += i == 0 ? "'" : ",'";
            out += strings[i];
            out += "'";
            break;
        case AF_REAL:
            if (i > 0)
                out += ", ";
            out += formatGeneral(reals[i], 7);
            break;
        case AF_COMPLEX:
            if (i > 0)
                out += ", ";
            out += formatGeneral(complexes[i].real(), 4) + "+" + formatGeneral(complexes[i].imag(), 4) + "i";
            break;
        case AF_RECURSIVE:
            if (i > 0)
                out += ", ";
            if (children[i]) {
                std::string childDims;
                children[i]->DimsToString(childDims);
                out += std::string(TypeName(children[i]->type)) + childDims;
            } else {
                out += "(null)";
            }
            break;
        }
    }
    if (count > MaxPrintedElements)
        out += "...";
}

// Reals are compared with ==, so a NaN never equals itself and 0.0 equals -0.0. For an unknown
// type, matching type and dims are enough. Both children null counts as equal.
bool AFData::operator==(const AFData &other) const
{
    if (type != other.type || dims != other.dims)
        return false;
    for (int32_t i = 0; i < count; ++i) {
        switch (type) {
        case AF_STRING:
            if (strings[i] != other.strings[i])
                return false;
            break;
        case AF_REAL:
            if (!(reals[i] == other.reals[i]))
                return false;
            break;
        case AF_COMPLEX:
            if (!(complexes[i].real() == other.complexes[i].real())
                || !(complexes[i].imag() == other.complexes[i].imag()))
                return false;
            break;
        case AF_RECURSIVE: {
            const AFData *a = children[i];
            const AFData *b = other.children[i];
            if ((a == nullptr) != (b == nullptr))
                return false;
            if (a && *a != *b)
                return false;
            break;
        }
        default:
            return true;
        }
    }
    return true;
}

// Copies the first n entries of sizes.
AFDims MakeDims(int n, const int32_t *sizes)
{
    return AFDims(sizes, sizes + n);
}

void ClearAFDataVect(AFDataVect &list)
{
    // Deletes every object and leaves the list empty.
    for (AFData *data : list)
        delete data;
    list.clear();
}

void AFDataToString(const AFData *data, std::string &out)
{
    if (!data) {
        out = "(null)";
        return;
    }
    data->ToString(out);
}
