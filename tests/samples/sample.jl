# Sample: Julia with macros, transposes and nested comments.
#= outer #= nested =# still comment =#
module Demo

struct Point{T<:Real}
    x::T
    y::T
end

function scale(A::Matrix{Float64}, factor)
    B = A' * factor              # transpose, not a character
    c = 'x'
    q = '\''
    text = "tab\tend # not a comment"
    pattern = r"\d+\.\d*"
    big = 1_000_000
    hex = 0xFF
    z = 2.5im
    endpoint = :done             # keyword prefix: endpoint
    @show B c q text pattern big hex z endpoint
    return push!([], B)
end

end
