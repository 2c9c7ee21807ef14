// SAXPY and a block-wide reduction, with error checking.
#include <cstdio>
#include <cuda_runtime.h>

#define CUDA_CHECK(call)                                              \
    do {                                                              \
        cudaError_t err_ = (call);                                    \
        if (err_ != cudaSuccess) {                                    \
            fprintf(stderr, "CUDA error \"%s\" at %s:%d\n",           \
                    cudaGetErrorString(err_), __FILE__, __LINE__);    \
            std::exit(1);                                             \
        }                                                             \
    } while (0)

constexpr int kBlock = 256;
__constant__ float gScale;

/* One thread per element; a grid-stride loop covers any n.
   Note: "y" is updated in place. */
__global__ void __launch_bounds__(kBlock) saxpy(int n, float a, const float* __restrict__ x,
                                                float* __restrict__ y)
{
    for (int i = blockIdx.x * blockDim.x + threadIdx.x; i < n; i += blockDim.x * gridDim.x) {
        y[i] = a * x[i] + y[i] * gScale;
    }
}

__device__ __forceinline__ float warpSum(float v)
{
    for (int offset = warpSize / 2; offset > 0; offset >>= 1) {
        v += __shfl_down_sync(0xffffffffu, v, offset);
    }
    return v;
}

template <typename T>
__global__ void reduce(const T* in, T* out, size_t n)
{
    __shared__ T partial[kBlock / 32];
    const unsigned lane = threadIdx.x % 32, warp = threadIdx.x / 32;
    T sum = 0;
    for (size_t i = blockIdx.x * (size_t)kBlock + threadIdx.x; i < n; i += gridDim.x * kBlock) {
        sum += in[i];
    }
    sum = warpSum(sum);
    if (lane == 0) partial[warp] = sum;
    __syncthreads();
    if (warp == 0) {
        sum = lane < kBlock / 32 ? partial[lane] : T(0);
        sum = warpSum(sum);
        if (lane == 0) atomicAdd(out, sum);
    }
}

// sharedMemory and devicePtr keep their prefixes plain.
int main()
{
    const int n = 1 << 20;
    const size_t bytes = n * sizeof(float);
    float *x, *y, *total;
    CUDA_CHECK(cudaMallocManaged(&x, bytes));
    CUDA_CHECK(cudaMallocManaged(&y, bytes));
    CUDA_CHECK(cudaMallocManaged(&total, sizeof(float)));
    for (int i = 0; i < n; ++i) {
        x[i] = 1.0f;
        y[i] = 2.5e-1f;
    }
    const float scale = 1.0f;
    CUDA_CHECK(cudaMemcpyToSymbol(gScale, &scale, sizeof scale));

    cudaStream_t stream;
    CUDA_CHECK(cudaStreamCreateWithFlags(&stream, cudaStreamNonBlocking));
    dim3 grid((n + kBlock - 1) / kBlock), block(kBlock);
    saxpy<<<grid, block, 0, stream>>>(n, 2.0f, x, y);
    reduce<float><<<128, kBlock, 0, stream>>>(y, total, n);
    CUDA_CHECK(cudaGetLastError());
    CUDA_CHECK(cudaStreamSynchronize(stream));

    float4 sharedMemory = make_float4(0.f, 0.f, 0.f, *total);
    const char* devicePtr = R"(C:\cuda\bin)";
    printf("sum = %f, path = '%s'\n", sharedMemory.w, devicePtr);
    cudaFree(x);
    cudaFree(y);
    cudaFree(total);
    return 0;
}
