/*
 * Draws footfall patterns as stacked blocks on one canvas and saves it as a PNG. Write needs the
 * canvas height before anything is drawn, so it first adds up the same spacing constants that
 * DrawPattern later moves down by, and then hands each block the bottom returned by the one
 * before. Both passes call OrderLines, which keeps the counted and the drawn text lines equal. A
 * change to a block's vertical layout has to be made in both places, or the last blocks run off
 * the picture or leave a gap.
 */
#include "DemoFootfallDiagram.h"

#include "DemoFootfall.h"
#include "HostViewport/HostViewportCanvas.h"
#include "HostViewport/HostViewportFrame.h"

namespace
{
	// Horizontal layout in pixels: foot names end left of LabelRight, the bars span 720 from
	// BarLeft to BarRight, and the duty percentages stand to the right of that.
	constexpr double Width = 1000.0;
	constexpr double Margin = 16.0;
	constexpr double LabelRight = 150.0;
	constexpr double BarLeft = 166.0;
	constexpr double BarRight = 886.0;
	constexpr double TitleLine = 18.0;
	constexpr double HeaderHeight = 24.0;
	constexpr double RowHeight = 20.0;
	constexpr double BarHeight = 14.0;
	constexpr double AxisHeight = 18.0;
	constexpr double BlockGap = 18.0;
	constexpr double OrderLine = 17.0;
	constexpr double OrderTextSize = 12.0;
	// The canvas's monospace face advances about 0.6 of its size per character.
	constexpr int32 OrderLineChars = (int32)((Width - 2.0 * Margin) / (0.61 * OrderTextSize));

	const FColor TextColor(230, 230, 235, 255);
	const FColor DimText(160, 165, 175, 255);
	const FColor TrackColor(46, 50, 58, 255);
	const FColor GuideColor(80, 86, 96, 255);

	// Phase 0 maps to x 166, 0.25 to 346 and 1 to 886.
	double BarX(double Phase)
	{
		return BarLeft + Phase * (BarRight - BarLeft);
	}

	// The share becomes the opacity and replaces the colour's own alpha: 0.75 gives 191. The clamp
	// keeps a share outside 0 to 1 from wrapping round in the byte.
	FColor WithShare(const FColor& Color, float Share)
	{
		return FColor(Color.R, Color.G, Color.B, (uint8)FMath::Clamp(FMath::RoundToInt(255.f * Share), 0, 255));
	}

	/** The expected and measured footfall orders, broken at spaces to fit the picture; continued lines are indented. */
	TArray<FString> OrderLines(const FDemoFootfallPattern& Pattern)
	{
		TArray<FString> Lines;
		// Each order starts on a line of its own, and an empty one adds no line.
		for (const FString& Order : { Pattern.ExpectedOrder, Pattern.MeasuredOrder })
		{
			TArray<FString> Words;
			Order.ParseIntoArray(Words, TEXT(" "));
			FString Line;
			for (const FString& Word : Words)
			{
				// The limit works out at 132 characters, and the indent of a continued line counts
				// towards it. A single word longer than that is not split.
				if (!Line.IsEmpty() && Line.Len() + 1 + Word.Len() > OrderLineChars)
				{
					Lines.Add(Line);
					Line = TEXT("    ") + Word;
				}
				else
				{
					Line += Line.IsEmpty() ? Word : TEXT(" ") + Word;
				}
			}
			if (!Line.IsEmpty())
			{
				Lines.Add(Line);
			}
		}
		return Lines;
	}

	double DrawPattern(FHostViewportCanvas& Canvas, const FDemoFootfallPattern& Pattern, double Top)
	{
		Canvas.AddText(FVector2D(Margin, Top + 16.0), Pattern.Gait, 15.0, TextColor);
		Canvas.AddText(FVector2D(Margin + 80.0, Top + 16.0), Pattern.Detail, 12.0, DimText);
		const double RowsTop = Top + HeaderHeight;
		const int32 NumFeet = Pattern.FootNames.Num();
		for (int32 Foot = 0; Foot < NumFeet; ++Foot)
		{
			const double Y = RowsTop + Foot * RowHeight;
			const double BarTop = Y + 0.5 * (RowHeight - BarHeight);
			Canvas.FillRect(LabelRight - 12.0, BarTop + 3.0, 8.0, BarHeight - 6.0, Pattern.FootColors[Foot]);
			Canvas.AddText(FVector2D(LabelRight - 18.0, Y + 14.0), Pattern.FootNames[Foot], 12.0, TextColor, EHostCanvasAlign::Right);
			Canvas.FillRect(BarLeft, BarTop, BarRight - BarLeft, BarHeight, TrackColor);
			// Runs of bins with the same share become one rectangle: a solid bar where every stride agrees,
			// fainter ends where the strides differ.
			const TArray<float>& Shares = Pattern.DownShare[Foot];
			const int32 NumBins = Shares.Num();
			for (int32 Start = 0; Start < NumBins;)
			{
				int32 End = Start + 1;
				// Exact comparison of floats works here because Measure builds every share by
				// adding the same 1 / NumStrides once per stride with the foot down. Bins with
				// equal counts therefore hold identical values.
				while (End < NumBins && Shares[End] == Shares[Start])
				{
					++End;
				}
				if (Shares[Start] > 0.f)
				{
					const double Left = BarX((double)Start / NumBins);
					// The width comes from the two edges, so neighbouring runs meet exactly. Bins
					// 10 to 19 of 50 run from x 310 to 454.
					Canvas.FillRect(Left, BarTop, BarX((double)End / NumBins) - Left, BarHeight, WithShare(Pattern.FootColors[Foot], Shares[Start]));
				}
				Start = End;
			}
			Canvas.AddText(FVector2D(BarRight + 10.0, Y + 14.0), FString::Printf(TEXT("%3.0f%%"), 100.0 * Pattern.Duty[Foot]), 12.0, DimText);
		}
		const double RowsBottom = RowsTop + NumFeet * RowHeight;
		// Five guides, since phases 0 and 1 are both marked although they are the same moment of
		// the loop. They are drawn after the bars so that they stay visible across them.
		for (int32 Quarter = 0; Quarter <= 4; ++Quarter)
		{
			const double X = BarX(Quarter * 0.25);
			Canvas.AddLine(FVector2D(X, RowsTop), FVector2D(X, RowsBottom + 3.0), GuideColor, 1.f);
			Canvas.AddText(FVector2D(X, RowsBottom + 15.0), FString::Printf(TEXT("%g"), Quarter * 0.25), 11.0, DimText, EHostCanvasAlign::Center);
		}
		double Bottom = RowsBottom + AxisHeight;
		for (const FString& Line : OrderLines(Pattern))
		{
			Canvas.AddText(FVector2D(Margin, Bottom + 13.0), Line, OrderTextSize, DimText);
			Bottom += OrderLine;
		}
		return Bottom + BlockGap;
	}
}

namespace DemoFootfallDiagram
{
	bool Write(const FString& Path, const TArray<FString>& Title, const TArray<FDemoFootfallPattern>& Patterns, FString& OutError)
	{
		double Height = Margin + Title.Num() * TitleLine + 10.0;
		for (const FDemoFootfallPattern& Pattern : Patterns)
		{
			// Four feet and two order lines take 24 + 80 + 18 + 34 + 18 = 174 pixels.
			Height += HeaderHeight + Pattern.FootNames.Num() * RowHeight + AxisHeight + OrderLines(Pattern).Num() * OrderLine + BlockGap;
		}
		FHostViewportCanvas Canvas((int32)Width, (int32)FMath::CeilToDouble(Height), FHostViewportFrame::BackgroundColor);
		double Top = Margin;
		for (int32 Line = 0; Line < Title.Num(); ++Line)
		{
			Canvas.AddText(FVector2D(Margin, Top + 13.0), Title[Line], Line == 0 ? 15.0 : 12.0, Line == 0 ? TextColor : DimText);
			Top += TitleLine;
		}
		Top += 10.0;
		Canvas.AddText(FVector2D(BarRight + 10.0, Top - 4.0), TEXT("down"), 11.0, DimText);
		for (const FDemoFootfallPattern& Pattern : Patterns)
		{
			Top = DrawPattern(Canvas, Pattern, Top);
		}
		FString Error;
		if (!Canvas.WritePng(Path, &Error))
		{
			OutError = Error;
			return false;
		}
		return true;
	}
}
