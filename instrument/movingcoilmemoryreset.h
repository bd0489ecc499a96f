#ifndef INSTRUMENT_MOVINGCOILMEMORYRESET_H
#define INSTRUMENT_MOVINGCOILMEMORYRESET_H

// What the moving-coil instrument's Reset Memory key asks of its view, which
// the view layer above defines: the view implements it beside Widget.
class MovingCoilMemoryReset
{
public:
    // Forgets the remembered maxima of the needles and read-outs.
    virtual void resetMemory() = 0;

protected:
    ~MovingCoilMemoryReset() = default;
};

#endif // INSTRUMENT_MOVINGCOILMEMORYRESET_H
