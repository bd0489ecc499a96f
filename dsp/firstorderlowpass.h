#ifndef DSP_FIRSTORDERLOWPASS_H
#define DSP_FIRSTORDERLOWPASS_H

// The first-order low-pass the processor images use for averaging and
// smoothing, by the bilinear transform: d = 1 / tan(pi f / fs),
// b = 1 / (d + 1), a = (1 - d) / (d + 1), sent as 24-bit words (masked with
// 0xFFFFFF). The images were tuned against words computed with d rounded to a
// 32-bit float and with the precisions below, so each variant is kept to the
// last bit.
class FirstOrderLowpass
{
public:
    // d for the angle pi f / fs (computed by the caller in double), rounded
    // to a float.
    static float bilinearFactor(double angle);
    // b scaled by the full-scale word: d + 1 added in float, the rest in
    // double.
    static int gainWord(float d, double fullScale = 8388607.0);
    // a in double.
    static int poleWord(float d);
    // b and a with the quotient rounded to a float and multiplied in float.
    static int floatGainWord(float d);
    static int floatPoleWord(float d);
};

#endif
