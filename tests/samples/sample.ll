; ModuleID = 'wordcount.c'
source_filename = "wordcount.c"
target datalayout = "e-m:e-p270:32:32-p271:32:32-p272:64:64-i64:64-i128:128-f80:128-n8:16:32:64-S128"
target triple = "x86_64-pc-linux-gnu"

%struct.Counter = type { i64, ptr, [16 x i8] }
%"class.std::basic_string" = type { ptr, i64, %union.anon }
%union.anon = type { i64, [8 x i8] }

@.str = private unnamed_addr constant [14 x i8] c"words: %ld\0A\00\22q\22\00", align 1
@"\01mangled" = internal global i32 0, align 4
@table = dso_local local_unnamed_addr global [4 x float] [float 1.000000e+00, float 0x3FF8000000000000, float -2.5, float 0.0], align 16
@counter = external thread_local global %struct.Counter

; A comment with "quotes" and a % sign is still a comment.
define dso_local i64 @count_words(ptr noundef readonly captures(none) %text) local_unnamed_addr #0 !dbg !12 {
entry:
  %first = load i8, ptr %text, align 1, !tbaa !20
  %done = icmp eq i8 %first, 0
  br i1 %done, label %exit, label %loop

loop:                                             ; preds = %entry, %loop
  %p = phi ptr [ %text, %entry ], [ %next, %loop ]
  %count = phi i64 [ 0, %entry ], [ %count.next, %loop ]
  %in_word = phi i1 [ false, %entry ], [ %is_alpha, %loop ]
  %c = load i8, ptr %p, align 1
  %lower = or i8 %c, 32
  %shifted = add nsw i8 %lower, -97
  %is_alpha = icmp ult i8 %shifted, 26
  %starts = xor i1 %in_word, true
  %start_word = and i1 %is_alpha, %starts
  %inc = zext i1 %start_word to i64
  %count.next = add nuw nsw i64 %count, %inc
  %next = getelementptr inbounds i8, ptr %p, i64 1
  %c.next = load i8, ptr %next, align 1
  %end = icmp eq i8 %c.next, 0
  br i1 %end, label %exit, label %loop, !llvm.loop !24

exit:                                             ; preds = %loop, %entry
  %result = phi i64 [ 0, %entry ], [ %count.next, %loop ]
  %call = tail call i32 (ptr, ...) @printf(ptr noundef nonnull @.str, i64 noundef %result)
  ret i64 %result
}

define internal fastcc <4 x float> @scale(<4 x float> %v, float %k) unnamed_addr #1 {
  %splat.in = insertelement <4 x float> poison, float %k, i64 0
  %splat = shufflevector <4 x float> %splat.in, <4 x float> poison, <4 x i32> zeroinitializer
  %r = fmul fast <4 x float> %v, %splat
  %old = atomicrmw add ptr @"\01mangled", i32 1 seq_cst, align 4
  %pair = cmpxchg ptr @"\01mangled", i32 %old, i32 0 acq_rel monotonic
  %"odd name" = extractvalue { i32, i1 } %pair, 1
  ret <4 x float> %r
}

declare i32 @printf(ptr noundef, ...) #2

attributes #0 = { nofree nounwind uwtable "frame-pointer"="none" "target-cpu"="x86-64" }
attributes #1 = { alwaysinline mustprogress }
attributes #2 = { nofree nounwind "no-trapping-math"="true" }

!llvm.module.flags = !{!0, !1}
!0 = !{i32 7, !"PIC Level", i32 2}
!1 = !{i32 1, !"wchar_size", i32 4}
!12 = distinct !DISubprogram(name: "count_words", scope: !13, file: !13, line: 3, type: !14, spFlags: DISPFlagDefinition)
!13 = !DIFile(filename: "wordcount.c", directory: "/src")
!14 = !DISubroutineType(types: !{null})
!20 = !{!21, !21, i64 0}
!21 = !{!"omnipotent char", !22, i64 0}
!22 = !{!"Simple C/C++ TBAA"}
!24 = distinct !{!24, !25}
!25 = !{!"llvm.loop.mustprogress"}
