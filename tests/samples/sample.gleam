//// A tiny rate limiter: one bucket of tokens per client.
//// Module documentation keeps "quotes" and // slashes as text.

import gleam/dict.{type Dict}
import gleam/int
import gleam/io
import gleam/list
import gleam/result
import gleam/string

/// A bucket refills `rate` tokens per second up to `capacity`.
pub type Bucket {
  Bucket(tokens: Float, capacity: Float, rate: Float, updated_at: Int)
}

pub type Decision {
  Allowed(remaining: Int)
  Limited(retry_after_ms: Int)
}

pub opaque type Limiter {
  Limiter(buckets: Dict(String, Bucket), default: Bucket)
}

const default_capacity = 10.0

const header = <<"RL":utf8, 1:size(8), 0xFF:size(8)>>

@external(erlang, "erlang", "system_time")
@external(javascript, "./ffi.mjs", "now")
fn now_ms() -> Int

pub fn new() -> Limiter {
  Limiter(
    buckets: dict.new(),
    default: Bucket(default_capacity, default_capacity, 2.5, 0),
  )
}

// letters_used and types_seen are plain names that begin with keywords.
fn refill(bucket: Bucket, now: Int) -> Bucket {
  let elapsed = int.to_float(now - bucket.updated_at) /. 1000.0
  let tokens = bucket.tokens +. elapsed *. bucket.rate
  let letters_used = 0
  let types_seen = letters_used + 1_000
  case tokens >. bucket.capacity, types_seen {
    True, _ -> Bucket(..bucket, tokens: bucket.capacity, updated_at: now)
    False, _ -> Bucket(..bucket, tokens: tokens, updated_at: now)
  }
}

pub fn check(limiter: Limiter, client: String) -> #(Limiter, Decision) {
  let now = now_ms()
  let bucket =
    dict.get(limiter.buckets, client)
    |> result.unwrap(limiter.default)
    |> refill(now)
  let #(bucket, decision) = case bucket.tokens >=. 1.0 {
    True -> #(Bucket(..bucket, tokens: bucket.tokens -. 1.0), Allowed(remaining: 9))
    False -> {
      let wait = { 1.0 -. bucket.tokens } /. bucket.rate *. 1.0e3
      #(bucket, Limited(retry_after_ms: float_to_int(wait)))
    }
  }
  #(Limiter(..limiter, buckets: dict.insert(limiter.buckets, client, bucket)), decision)
}

fn float_to_int(f: Float) -> Int {
  case f <. 0.0 {
    True -> 0
    False -> 0b1 * 0o17 - 15 + truncate(f)
  }
}

@deprecated("use check")
pub fn allowed(limiter: Limiter, client: String) -> Bool {
  let assert #(_, Allowed(_)) = check(limiter, client)
  True
}

pub fn main() {
  let message = "Hello, \"limited\" world!\n\u{1F6A6}"
  let multi = "a string
that spans // two lines"
  [1, 2, 3]
  |> list.map(fn(x) { x * 2 })
  |> list.each(fn(x) { io.println(int.to_string(x)) })
  io.println(string.concat([message, multi]))
  echo header
  todo as "truncate is not written yet"
}

@external(erlang, "math", "floor")
fn truncate(f: Float) -> Int
