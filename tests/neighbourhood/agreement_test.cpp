// Every filter on random images of many shapes, on every vector path, gives exactly what the
// straightforward version of it gives.
#include <gtest/gtest.h>

#include <functional>

#include "filter_index.h"
#include "lent_image.h"
#include "vector_path.h"

namespace {

using namespace rozadiv_test;
using straightforward::Image;

struct Case {
    int32_t filter;
    std::vector<int32_t> values;
    std::function<Image(const Image&)> straightforwardRun;
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (int32_t k = 0; k <= 8; ++k) {
        cases.push_back({rozadiv::kEightNeighbourFilter, {k}, [k](const Image& i) {
                             return straightforward::EightNeighbourFilter(i, k);
                         }});
    }
    cases.push_back({rozadiv::kMeanFilter, {}, straightforward::MeanFilter});
    for (int32_t size : {2, 3, 4, 7, 10, 25, 48, 60}) {
        cases.push_back({rozadiv::kBlur, {size}, [size](const Image& i) {
                             return straightforward::Blur(i, size);
                         }});
    }
    cases.push_back({rozadiv::kAlphaChannelBlur, {}, straightforward::AlphaChannelBlur});
    for (int32_t size : {4, 5, 8, 13, 30, -9}) {
        for (int32_t opacity : {20, 255, 128}) {
            cases.push_back({rozadiv::kBleed, {opacity, size}, [opacity, size](const Image& i) {
                                 return straightforward::Bleed(i, uint8_t(opacity), size);
                             }});
        }
    }
    return cases;
}

class RozadivAgreement : public ::testing::TestWithParam<rozadiv::VectorPath> {
  protected:
    void SetUp() override { rozadiv::ForceVectorPathForTesting(GetParam()); }
    void TearDown() override {
        rozadiv::ForceVectorPathForTesting(rozadiv::SupportedVectorPaths().back());
    }
};

TEST_P(RozadivAgreement, EveryFilterOnRandomImagesOfManyShapes) {
    struct Shape {
        int32_t width, height;
    };
    // The last is taller than several of the bleed's strips of rows at every size above.
    constexpr Shape kShapes[] = {{1, 1},  {2, 5},   {5, 2},  {3, 3},  {7, 4},   {8, 9},
                                 {17, 6}, {33, 21}, {64, 3}, {4, 40}, {19, 130}};
    std::mt19937 generator(47);
    for (const Shape shape : kShapes) {
        const Image image = RandomImage(shape.width, shape.height, generator);
        for (const Case& c : Cases()) {
            auto host = Lend(image);
            RunFilter(c.filter, *host, c.values);
            const Image expected = c.straightforwardRun(image);
            ASSERT_EQ(Pixels(*host).pixels, expected.pixels)
                << "filter " << c.filter << " value " << (c.values.empty() ? 0 : c.values[0])
                << " on " << shape.width << " x " << shape.height;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, RozadivAgreement,
                         ::testing::ValuesIn(rozadiv::SupportedVectorPaths()),
                         [](const auto& info) { return rozadiv::VectorPathName(info.param); });

}  // namespace
