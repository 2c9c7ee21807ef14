% Sample: matrices, transposes and strings.
%{
A block comment over
two lines with 'quotes'
%}
function result = scale(A, factor)
    B = A' * factor;          % transpose, not a string
    label = 'it''s scaled';   % doubled quote inside a string
    name = "double % quoted";
    result = B.' + [1.5e-3, 2i];
    ifdef = numel(label);     % keyword prefix: ifdef
    fprintf('%s %d\n', name, ifdef);
end
