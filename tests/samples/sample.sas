/* Sample: monthly sales by region, with a macro and a report.
   A block comment: "quotes", 'apostrophes' and ; are comment text. */
* A statement comment runs to its semicolon;
%* A macro comment does the same;

options nodate nonumber ls=120;
libname shop "/data/shop" access=readonly;
%let year = 2024;
%let cutoff = '01JAN2024'd;

data work.sales;
    infile datalines dlm=',' dsd;
    input region $ month :monyy7. amount units;
    format month monyy7. amount dollar12.2;
    if amount < 0 then delete;
    revenue_per_unit = round(amount / units, 0.01);
    length size $ 8;
    select;
        when (units >= 100) size = 'large';
        when (units >= 10)  size = 'medium';
        otherwise           size = 'small';
    end;
datalines;
North,JAN2024,1250.50,120
South,FEB2024,980.00,45
O'Brien's store,MAR2024,15.25,3
West,APR2024,-20,1
;
run;

%macro summarise(ds=, var=amount, by=region);
    %if %length(&by) = 0 %then %do;
        %put WARNING: no grouping given for &ds..;
        %return;
    %end;
    proc means data=&ds n mean sum maxdec=2;
        class &by;
        var &var;
        output out=work.summary_&var sum=total;
    run;
%mend summarise;

%summarise(ds=work.sales)

proc sql;
    create table work.top as
    select region, sum(amount) as total format=dollar12.2
    from work.sales
    where month >= &cutoff and region ne "It's ""quoted"""
    group by region
    having calculated total > 1e3
    order by total desc;
quit;

proc sort data=work.sales out=work.sorted;
    by descending amount;
run;

data _null_;
    set work.top end=last;
    retain running 0;
    running + total;
    note = 'Closed; reopens on Monday';
    if last then put "Total for &year: " running dollar12.2;
    'Strange name'n = 1;
run;

/* Words that hold keywords stay plain. */
data work.flags;
    dataset_count = 3;
    endpoint = 'x';
    iffy = .;
run;

title "Sales &year";
proc print data=work.summary_amount noobs;
run;
