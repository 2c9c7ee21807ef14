;; A bump allocator and a string hash, exported for JavaScript.
(module $alloc_demo
  (import "env" "log" (func $log (param i32 i32)))
  (import "env" "memory" (memory $mem 1 16 shared))

  (type $hasher (func (param i32 i32) (result i64)))

  (; Block comments (; nest ;) and may hold "quotes"
     or a ;; that is no line comment. ;)

  (global $heap_top (mut i32) (i32.const 0x1000))
  (global $pi f64 (f64.const 3.141_592_653))
  (global $tiny f32 (f32.const -0x1.8p-3))
  (global $not_a_number f32 (f32.const nan:0x200000))
  (global $big i64 (i64.const -9_223_372_036_854_775_808))

  (data (i32.const 16) "hello, \"wasm\"\n\00")
  (data (i32.const 48) "caf\c3\a9 \u{1F600} ;; not a comment")

  (table $callbacks 4 funcref)
  (elem (table $callbacks) (i32.const 0) func $fnv1a $identity)

  ;; $size is rounded up to a multiple of 8.
  (func $malloc (export "malloc") (param $size i32) (result i32)
    (local $ptr i32)
    global.get $heap_top
    local.tee $ptr
    local.get $size
    i32.const 7
    i32.add
    i32.const -8
    i32.and
    i32.add
    global.set $heap_top
    local.get $ptr)

  ;; FNV-1a over a byte range; $end_ptr is one name, not the keyword "end".
  (func $fnv1a (type $hasher) (param $start i32) (param $len i32) (result i64)
    (local $hash i64)
    (local $end_ptr i32)
    (local.set $hash (i64.const 0xcbf29ce484222325))
    (local.set $end_ptr (i32.add (local.get $start) (local.get $len)))
    (block $done
      (loop $next
        (br_if $done (i32.ge_u (local.get $start) (local.get $end_ptr)))
        (local.set $hash
          (i64.mul
            (i64.xor (local.get $hash) (i64.load8_u offset=0 align=1 (local.get $start)))
            (i64.const 0x100000001b3)))
        (local.set $start (i32.add (local.get $start) (i32.const 1)))
        (br $next)))
    (local.get $hash))

  (func $identity (param i32 i32) (result i64)
    (i64.extend_i32_u (local.get 0)))

  (func $dispatch (export "dispatch") (param $which i32) (result i64)
    (if (result i64) (i32.lt_u (local.get $which) (i32.const 2))
      (then
        (call_indirect $callbacks (type $hasher)
          (i32.const 16) (i32.const 5) (local.get $which)))
      (else
        (call $log (i32.const 48) (i32.const 9))
        (i64.const -1))))

  (func $splat (param $x f32) (result v128)
    (f32x4.splat (local.get $x)))

  (start $init)
  (func $init
    (drop (call $malloc (i32.const 64)))
    (memory.fill (i32.const 256) (i32.const 0) (i32.const 1024))))
