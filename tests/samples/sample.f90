! Sample: a Fortran 2008 module with kinds and logical operators.
module demo
  use iso_fortran_env, only: dp => real64
  implicit none
contains
  subroutine report(values, n)
    integer, intent(in) :: n
    real(dp), intent(in) :: values(n)
    character(len=*), parameter :: msg = "It's done! (not a comment)"
    logical :: ok
    integer :: endpoint  ! keyword prefix: endpoint
    ok = n > 0 .and. .not. all(values == 0.0_dp)
    endpoint = size(values)
    if (ok .eqv. .true.) print *, msg, sum(values) * 2.5d0, endpoint, z'FF'
  end subroutine report
end module demo
