// HTML snapshots of widget trees and their screenshots by a headless browser.
#include "Testing/SlateSnapshot.h"

#include "Engine/Texture2D.h"
#include "HostOnly/HostUtf.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Styling/SlateBrush.h"
#include "Templates/Casts.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Input/SSpinBox.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SScrollBox.h"
#include "Widgets/Layout/SWidgetSwitcher.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/Views/STableViewBase.h"

#include <png.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace UE::SlateTesting
{
	namespace
	{
		/** The foreground of widgets that do not set one (the application's default text colour). */
		const FLinearColor DefaultForeground = FLinearColor(FColor(192, 192, 192, 255));

		FString Num(double Value)
		{
			FString Text = FString::Printf(TEXT("%.2f"), Value);
			while (Text.EndsWith(TEXT("0")))
			{
				Text.LeftChopInline(1);
			}
			if (Text.EndsWith(TEXT(".")))
			{
				Text.LeftChopInline(1);
			}
			return Text;
		}

		FString Css(const FLinearColor& Color)
		{
			const FColor C = Color.ToFColorSRGB();
			return FString::Printf(TEXT("rgba(%d,%d,%d,%s)"), C.R, C.G, C.B, *Num(FMath::Clamp(Color.A, 0.0f, 1.0f)));
		}

		FString Escape(const FString& Text)
		{
			FString Out;
			for (int32 Index = 0; Index < Text.Len(); ++Index)
			{
				const TCHAR Char = Text[Index];
				switch (Char)
				{
				case TEXT('&'):
					Out += TEXT("&amp;");
					break;
				case TEXT('<'):
					Out += TEXT("&lt;");
					break;
				case TEXT('>'):
					Out += TEXT("&gt;");
					break;
				case TEXT('"'):
					Out += TEXT("&quot;");
					break;
				default:
					Out.AppendChar(Char);
				}
			}
			return Out;
		}

		FString PaddingCss(const FMargin& Margin)
		{
			return FString::Printf(TEXT("padding:%spx %spx %spx %spx;"), *Num(Margin.Top), *Num(Margin.Right), *Num(Margin.Bottom), *Num(Margin.Left));
		}

		FString FontCss(const FSlateFontInfo& Font)
		{
			// Slate sizes fonts in points at 96 dots per inch.
			const bool bBold = Font.TypefaceFontName.ToString().Contains(TEXT("Bold"));
			return FString::Printf(TEXT("font-family:Roboto,'DejaVu Sans',sans-serif;font-weight:%d;font-size:%spx;line-height:1.25;"), bBold ? 700 : 400,
				*Num(Font.Size * 96.0 / 72.0));
		}

		/** The fill of a brush tinted by a colour: background, corner radii and outline. */
		FString BrushCss(const FSlateBrush* Brush, const FLinearColor& Tint, const FLinearColor& Foreground)
		{
			if (Brush == nullptr || Brush->DrawAs == ESlateBrushDrawType::NoDrawType)
			{
				return FString();
			}
			const FLinearColor BrushColor = Brush->TintColor.GetColor(Foreground);
			const FLinearColor Fill(BrushColor.R * Tint.R, BrushColor.G * Tint.G, BrushColor.B * Tint.B, BrushColor.A * Tint.A);
			FString Style = FString::Printf(TEXT("background:%s;"), *Css(Fill));
			if (Brush->DrawAs == ESlateBrushDrawType::RoundedBox)
			{
				const FVector4& R = Brush->OutlineSettings.CornerRadii;
				Style += FString::Printf(TEXT("border-radius:%spx %spx %spx %spx;"), *Num(R.X), *Num(R.Y), *Num(R.Z), *Num(R.W));
				if (Brush->OutlineSettings.Width > 0.0f)
				{
					Style += FString::Printf(TEXT("box-shadow:inset 0 0 0 %spx %s;"), *Num(Brush->OutlineSettings.Width),
						*Css(Brush->OutlineSettings.Color.GetColor(Foreground)));
				}
			}
			return Style;
		}

		const TCHAR* AlignItems(EHorizontalAlignment Align)
		{
			switch (Align)
			{
			case HAlign_Left:
				return TEXT("flex-start");
			case HAlign_Center:
				return TEXT("center");
			case HAlign_Right:
				return TEXT("flex-end");
			default:
				return TEXT("stretch");
			}
		}

		const TCHAR* JustifyContent(EVerticalAlignment Align)
		{
			switch (Align)
			{
			case VAlign_Center:
				return TEXT("center");
			case VAlign_Bottom:
				return TEXT("flex-end");
			default:
				return TEXT("flex-start");
			}
		}

		FString Base64(const uint8* Data, size_t Size)
		{
			static const char* Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
			std::string Out;
			for (size_t Index = 0; Index < Size; Index += 3)
			{
				const uint32 Chunk = (uint32(Data[Index]) << 16) | (Index + 1 < Size ? uint32(Data[Index + 1]) << 8 : 0) | (Index + 2 < Size ? uint32(Data[Index + 2]) : 0);
				Out += Alphabet[(Chunk >> 18) & 63];
				Out += Alphabet[(Chunk >> 12) & 63];
				Out += Index + 1 < Size ? Alphabet[(Chunk >> 6) & 63] : '=';
				Out += Index + 2 < Size ? Alphabet[Chunk & 63] : '=';
			}
			return FString(UTF8_TO_TCHAR(Out.c_str()));
		}

		/** The texture's pixels as a PNG data URL; empty when it cannot be encoded. */
		FString TextureDataUrl(const UTexture2D* Texture)
		{
			if (Texture == nullptr || Texture->GetSizeX() <= 0 || Texture->HostGetPixels().Num() != Texture->GetSizeX() * Texture->GetSizeY() * 4)
			{
				return FString();
			}
			png_image Image;
			std::memset(&Image, 0, sizeof(Image));
			Image.version = PNG_IMAGE_VERSION;
			Image.width = static_cast<png_uint_32>(Texture->GetSizeX());
			Image.height = static_cast<png_uint_32>(Texture->GetSizeY());
			Image.format = Texture->GetPixelFormat() == PF_R8G8B8A8 ? PNG_FORMAT_RGBA : PNG_FORMAT_BGRA;
			png_alloc_size_t Size = 0;
			if (!png_image_write_to_memory(&Image, nullptr, &Size, 0, Texture->HostGetPixels().GetData(), 0, nullptr))
			{
				return FString();
			}
			std::vector<uint8> Bytes(Size);
			if (!png_image_write_to_memory(&Image, Bytes.data(), &Size, 0, Texture->HostGetPixels().GetData(), 0, nullptr))
			{
				return FString();
			}
			return TEXT("data:image/png;base64,") + Base64(Bytes.data(), Size);
		}

		class FHtmlWriter
		{
		public:
			/** One widget as an element; Self is the style its slot gives it (its flex sizing). */
			FString Render(const TSharedRef<SWidget>& Widget, const FLinearColor& Foreground, const FString& Self)
			{
				const EVisibility Visibility = Widget->GetVisibility();
				if (Visibility == EVisibility::Collapsed || Widget == SNullWidget::NullWidget)
				{
					return FString();
				}
				FString Own = Self;
				if (Visibility == EVisibility::Hidden)
				{
					Own += TEXT("visibility:hidden;");
				}
				const FString Type = Escape(Widget->GetTypeAsString());
				SWidget* Raw = &Widget.Get();

				if (STextBlock* Text = dynamic_cast<STextBlock*>(Raw))
				{
					const FLinearColor Color = Text->GetColorAndOpacity().GetColor(Foreground);
					return FString::Printf(TEXT("<div data-w=\"%s\" style=\"%s%scolor:%s;white-space:%s;overflow:hidden;%s\">%s</div>"), *Type,
						*FontCss(Text->GetFont()), *PaddingCss(Text->GetMargin()), *Css(Color), Text->GetAutoWrapText() ? TEXT("pre-wrap") : TEXT("pre"), *Own,
						*Escape(Text->GetText().ToString()));
				}
				if (SImage* Image = dynamic_cast<SImage*>(Raw))
				{
					const FSlateBrush* Brush = Image->HostGetImage();
					const FVector2D Size = Brush ? Brush->ImageSize : FVector2D(0.0, 0.0);
					const FString Url = Brush ? TextureDataUrl(Cast<UTexture2D>(Brush->GetResourceObject())) : FString();
					if (!Url.IsEmpty())
					{
						return FString::Printf(TEXT("<img data-w=\"%s\" src=\"%s\" style=\"width:%spx;height:%spx;object-fit:contain;%s\">"), *Type, *Url,
							*Num(Size.X), *Num(Size.Y), *Own);
					}
					return FString::Printf(TEXT("<div data-w=\"%s\" style=\"width:%spx;height:%spx;%s%s\"></div>"), *Type, *Num(Size.X), *Num(Size.Y),
						*BrushCss(Brush, Image->HostGetColorAndOpacity().GetColor(Foreground), Foreground), *Own);
				}
				if (SButton* Button = dynamic_cast<SButton*>(Raw))
				{
					const FLinearColor ButtonForeground = Button->HostGetForegroundColor().GetColor(Foreground);
					const FString Body = RenderSlot(Button->HostGetChildSlot(), ButtonForeground, true);
					return FString::Printf(TEXT("<div data-w=\"%s\" style=\"display:flex;flex-direction:column;box-sizing:border-box;%s%s\">%s</div>"), *Type,
						*BrushCss(Button->HostGetBorderImage(), Button->GetBorderBackgroundColor().GetColor(Foreground), Foreground), *Own, *Body);
				}
				if (SEditableTextBox* Field = dynamic_cast<SEditableTextBox*>(Raw))
				{
					const FLinearColor TextColor = Field->HostGetForegroundColor().GetColor(Foreground);
					const bool bHint = Field->HostIsShowingHint();
					const FLinearColor Shown = bHint ? TextColor.CopyWithNewOpacity(TextColor.A * 0.4f) : TextColor;
					return FString::Printf(TEXT("<div data-w=\"%s\" style=\"display:flex;flex-direction:column;box-sizing:border-box;%s%s%s\">")
											   TEXT("<div style=\"%scolor:%s;white-space:pre;overflow:hidden;\">%s</div></div>"),
						*Type, *BrushCss(Field->HostGetBorderImage(), Field->HostGetBackgroundColor().GetColor(Foreground), Foreground),
						*PaddingCss(Field->HostGetPadding()), *Own, *FontCss(Field->HostGetFont()), *Css(Shown),
						*Escape(Field->HostGetDisplayedText().IsEmpty() ? FString(TEXT(" ")) : Field->HostGetDisplayedText()));
				}
				if (SCheckBox* CheckBox = dynamic_cast<SCheckBox*>(Raw))
				{
					const FSlateBrush* Box = CheckBox->HostGetCheckImage();
					const bool bChecked = CheckBox->IsChecked();
					const FString Mark = bChecked ? FString(TEXT("<span style=\"color:#fff;font:700 12px 'DejaVu Sans',sans-serif;\">&#10003;</span>")) : FString();
					const FString Content = Render(CheckBox->HostGetChildSlot().GetWidget(), Foreground, TEXT("flex:1 1 auto;"));
					return FString::Printf(
						TEXT("<div data-w=\"%s\" style=\"display:flex;flex-direction:row;align-items:center;%s\">")
							TEXT("<div style=\"flex:0 0 auto;width:16px;height:16px;display:flex;align-items:center;justify-content:center;%s\">%s</div>")
							TEXT("<div style=\"display:flex;flex-direction:column;flex:1 1 auto;min-width:0;%s\">%s</div></div>"),
						*Type, *Own, *BrushCss(Box, FLinearColor::White, Foreground), *Mark, *PaddingCss(CheckBox->HostGetPadding()), *Content);
				}
				if (SSpinBox<float>* Spin = dynamic_cast<SSpinBox<float>*>(Raw))
				{
					const FSpinBoxStyle* Style = Spin->HostGetStyle();
					const float Min = Spin->GetMinSliderValue();
					const float Max = Spin->GetMaxSliderValue();
					const float Fraction = (Max > Min && FMath::IsFinite(Max - Min)) ? FMath::Clamp((Spin->GetValue() - Min) / (Max - Min), 0.0f, 1.0f) : 0.0f;
					return FString::Printf(TEXT("<div data-w=\"%s\" style=\"position:relative;overflow:hidden;box-sizing:border-box;%s%s%s\">")
											   TEXT("<div style=\"position:absolute;left:0;top:0;bottom:0;width:%s%%;%s\"></div>")
											   TEXT("<div style=\"position:relative;%scolor:%s;white-space:nowrap;\">%s</div></div>"),
						*Type, *BrushCss(&Style->BackgroundBrush, FLinearColor::White, Foreground), *PaddingCss(Style->TextPadding), *Own,
						*Num(Fraction * 100.0f), *BrushCss(&Style->InactiveFillBrush, FLinearColor::White, Foreground), *FontCss(Spin->HostGetFont()),
						*Css(Style->ForegroundColor.GetColor(Foreground)), *Escape(Spin->HostGetDisplayedText()));
				}
				if (SBorder* Border = dynamic_cast<SBorder*>(Raw))
				{
					const FSlateColor BorderForeground = Border->GetForegroundColor();
					const FLinearColor Inner = BorderForeground.IsColorSpecified() ? BorderForeground.GetSpecifiedColor() : Foreground;
					return FString::Printf(TEXT("<div data-w=\"%s\" style=\"display:flex;flex-direction:column;box-sizing:border-box;%s%s\">%s</div>"), *Type,
						*BrushCss(Border->HostGetBorderImage(), Border->GetBorderBackgroundColor().GetColor(Foreground), Foreground), *Own,
						*RenderSlot(Border->HostGetChildSlot(), Inner, true));
				}
				if (SBox* Box = dynamic_cast<SBox*>(Raw))
				{
					FString Size;
					if (Box->HostGetWidthOverride().IsSet())
					{
						Size += FString::Printf(TEXT("width:%spx;flex-shrink:0;"), *Num(Box->HostGetWidthOverride().Get()));
					}
					if (Box->HostGetHeightOverride().IsSet())
					{
						Size += FString::Printf(TEXT("height:%spx;flex-shrink:0;"), *Num(Box->HostGetHeightOverride().Get()));
					}
					if (Box->HostGetMinDesiredWidth().IsSet())
					{
						Size += FString::Printf(TEXT("min-width:%spx;"), *Num(Box->HostGetMinDesiredWidth().Get()));
					}
					return FString::Printf(TEXT("<div data-w=\"%s\" style=\"display:flex;flex-direction:column;box-sizing:border-box;%s%s\">%s</div>"), *Type, *Own,
						*Size, *RenderSlot(Box->HostGetChildSlot(), Foreground, true));
				}
				if (SBoxPanel* Panel = dynamic_cast<SBoxPanel*>(Raw))
				{
					const bool bRow = Panel->GetOrientation() == Orient_Horizontal;
					FString Body;
					for (int32 Index = 0; Index < Panel->NumSlots(); ++Index)
					{
						const SBoxPanel::FSlot& Slot = Panel->GetSlot(Index);
						const FString Sizing = Slot.GetSizeRule() == SBoxPanel::SizeRule_Auto
							? FString(TEXT("flex:0 0 auto;"))
							: FString::Printf(TEXT("flex:%s 1 0px;%s"), *Num(Slot.GetSizeValue()), bRow ? TEXT("min-width:0;") : TEXT("min-height:0;"));
						Body += WrapSlot(Slot, Foreground, Sizing);
					}
					return FString::Printf(TEXT("<div data-w=\"%s\" style=\"display:flex;flex-direction:%s;%s\">%s</div>"), *Type, bRow ? TEXT("row") : TEXT("column"),
						*Own, *Body);
				}
				if (SWidgetSwitcher* Switcher = dynamic_cast<SWidgetSwitcher*>(Raw))
				{
					const int32 Active = Switcher->GetActiveWidgetIndex();
					const FString Body = (Active >= 0 && Active < Switcher->GetNumWidgets()) ? WrapSlot(Switcher->HostGetSlot(Active), Foreground, TEXT("flex:1 1 auto;min-height:0;"))
																							 : FString();
					return FString::Printf(TEXT("<div data-w=\"%s\" style=\"display:flex;flex-direction:column;%s\">%s</div>"), *Type, *Own, *Body);
				}
				if (SScrollBox* Scroll = dynamic_cast<SScrollBox*>(Raw))
				{
					FString Body;
					for (int32 Index = 0; Index < Scroll->NumSlots(); ++Index)
					{
						Body += WrapSlot(Scroll->HostGetSlot(Index), Foreground, TEXT("flex:0 0 auto;"));
					}
					return FString::Printf(TEXT("<div data-w=\"%s\" style=\"display:flex;flex-direction:column;overflow:hidden;min-height:0;%s\">%s</div>"), *Type, *Own, *Body);
				}
				if (dynamic_cast<STableViewBase*>(Raw) != nullptr)
				{
					TArray<TSharedRef<SWidget>> Rows;
					Widget->HostGetChildren(Rows, false);
					FString Body;
					for (const TSharedRef<SWidget>& Row : Rows)
					{
						Body += Render(Row, Foreground, TEXT("flex:0 0 auto;"));
					}
					return FString::Printf(TEXT("<div data-w=\"%s\" style=\"display:flex;flex-direction:column;overflow:hidden;%s\">%s</div>"), *Type, *Own, *Body);
				}
				if (SDockTab* Tab = dynamic_cast<SDockTab*>(Raw))
				{
					return FString::Printf(TEXT("<div data-w=\"%s\" style=\"display:flex;flex-direction:column;background:#151515;%s\">")
											   TEXT("<div style=\"flex:0 0 auto;padding:4px 12px;background:#242424;color:#c0c0c0;font:400 13px Roboto,'DejaVu Sans',sans-serif;\">%s</div>")
											   TEXT("%s</div>"),
						*Type, *Own, *Escape(Tab->GetTabLabel().ToString()), *Render(Tab->GetContent(), Foreground, TEXT("flex:1 1 auto;min-height:0;")));
				}
				if (SCompoundWidget* Compound = dynamic_cast<SCompoundWidget*>(Raw))
				{
					return FString::Printf(TEXT("<div data-w=\"%s\" style=\"display:flex;flex-direction:column;%s\">%s</div>"), *Type, *Own,
						*RenderSlot(Compound->HostGetChildSlot(), Foreground, true));
				}
				// Anything else: its children in a column.
				TArray<TSharedRef<SWidget>> Children;
				Widget->HostGetChildren(Children, false);
				FString Body;
				for (const TSharedRef<SWidget>& Child : Children)
				{
					Body += Render(Child, Foreground, TEXT("flex:0 0 auto;"));
				}
				return FString::Printf(TEXT("<div data-w=\"%s\" style=\"display:flex;flex-direction:column;%s\">%s</div>"), *Type, *Own, *Body);
			}

		private:
			/** A slot as a flex item of its panel: its padding around its child, placed by its alignment. */
			FString WrapSlot(const FAlignedSlot& Slot, const FLinearColor& Foreground, const FString& Sizing)
			{
				const FString Child = Render(Slot.GetWidget(), Foreground, Slot.GetVerticalAlignment() == VAlign_Fill ? TEXT("flex:1 1 auto;min-height:0;") : TEXT("flex:0 0 auto;"));
				if (Child.IsEmpty() && Slot.GetWidget()->GetVisibility() == EVisibility::Collapsed)
				{
					// A collapsed child takes no space, and neither does its slot's padding.
					return FString();
				}
				return FString::Printf(TEXT("<div style=\"display:flex;flex-direction:column;box-sizing:border-box;%salign-items:%s;justify-content:%s;%s\">%s</div>"),
					*PaddingCss(Slot.GetPadding()), AlignItems(Slot.GetHorizontalAlignment()), JustifyContent(Slot.GetVerticalAlignment()), *Sizing, *Child);
			}

			/** The one slot of a border, box or compound widget, filling it. */
			FString RenderSlot(const FAlignedSlot& Slot, const FLinearColor& Foreground, bool bFill)
			{
				return WrapSlot(Slot, Foreground, bFill ? TEXT("flex:1 1 auto;min-height:0;") : TEXT("flex:0 0 auto;"));
			}
		};

		bool WriteUtf8(const FString& Path, const FString& Text)
		{
			return FFileHelper::SaveStringToFile(Text, *Path, FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM);
		}
	}

	FString MakeSnapshotHtml(const TSharedRef<SWidget>& Root, int32 Width, int32 Height, const FString& Title)
	{
		FHtmlWriter Writer;
		const FString Body = Writer.Render(Root, DefaultForeground, TEXT("flex:1 1 auto;min-height:0;"));
		return FString::Printf(TEXT("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%s</title><style>")
								   TEXT("html,body{margin:0;padding:0;background:#000;}*{box-sizing:border-box;}")
								   TEXT(".frame{width:%dpx;height:%dpx;display:flex;flex-direction:column;overflow:hidden;}")
								   TEXT("</style></head><body><div class=\"frame\">%s</div></body></html>\n"),
			*Escape(Title), Width, Height, *Body);
	}

	FString FindHeadlessBrowser()
	{
		for (const char* Candidate : {"/usr/bin/chromium-headless-shell", "/usr/bin/chromium"})
		{
			if (::access(Candidate, X_OK) == 0)
			{
				return FString(UTF8_TO_TCHAR(Candidate));
			}
		}
		return FString();
	}

	bool ScreenshotHtml(const FString& HtmlPath, const FString& PngPath, int32 Width, int32 Height, FString* OutError)
	{
		const FString Browser = FindHeadlessBrowser();
		if (Browser.IsEmpty())
		{
			if (OutError)
			{
				*OutError = TEXT("no headless browser installed (chromium-headless-shell or chromium)");
			}
			return false;
		}
		char ProfileTemplate[] = "/tmp/qv-browser-XXXXXX";
		if (::mkdtemp(ProfileTemplate) == nullptr)
		{
			if (OutError)
			{
				*OutError = TEXT("could not make a browser profile folder");
			}
			return false;
		}
		const std::string Profile = ProfileTemplate;
		const std::string BrowserPath = TCHAR_TO_UTF8(*Browser);
		std::vector<std::string> Args = {BrowserPath};
		if (BrowserPath.find("headless-shell") == std::string::npos)
		{
			Args.push_back("--headless");
		}
		// The browser's sandbox cannot start as root; elsewhere it stays on.
		if (::geteuid() == 0)
		{
			Args.push_back("--no-sandbox");
		}
		Args.insert(Args.end(), {"--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync",
									"--hide-scrollbars", "--force-device-scale-factor=1"});
		Args.push_back("--user-data-dir=" + Profile);
		Args.push_back("--window-size=" + std::to_string(Width) + "," + std::to_string(Height));
		Args.push_back(std::string("--screenshot=") + TCHAR_TO_UTF8(*FPaths::ConvertRelativePathToFull(PngPath)));
		Args.push_back(std::string("file://") + TCHAR_TO_UTF8(*FPaths::ConvertRelativePathToFull(HtmlPath)));

		std::vector<char*> Argv;
		for (std::string& Arg : Args)
		{
			Argv.push_back(Arg.data());
		}
		Argv.push_back(nullptr);

		IFileManager::Get().Delete(*PngPath, false, true, true);
		const pid_t Child = ::fork();
		if (Child == 0)
		{
			const int DevNull = ::open("/dev/null", O_WRONLY);
			if (DevNull >= 0)
			{
				::dup2(DevNull, STDOUT_FILENO);
				::dup2(DevNull, STDERR_FILENO);
			}
			::execv(Argv[0], Argv.data());
			::_exit(127);
		}
		int Status = 0;
		bool bExited = false;
		if (Child > 0)
		{
			// A browser that hangs is stopped after a minute.
			for (int32 Wait = 0; Wait < 600; ++Wait)
			{
				if (::waitpid(Child, &Status, WNOHANG) == Child)
				{
					bExited = true;
					break;
				}
				::usleep(100 * 1000);
			}
			if (!bExited)
			{
				::kill(Child, SIGKILL);
				::waitpid(Child, &Status, 0);
			}
		}
		std::error_code Ignored;
		std::filesystem::remove_all(Profile, Ignored);
		const bool bWritten = FPaths::FileExists(PngPath);
		if (!bWritten && OutError)
		{
			*OutError = Child < 0 ? FString(TEXT("could not start the browser")) : FString(TEXT("the browser wrote no screenshot"));
		}
		return bWritten;
	}

	bool WriteSnapshot(const TSharedRef<SWidget>& Root, const FString& BasePath, int32 Width, int32 Height, FString* OutError)
	{
		const FString HtmlPath = BasePath + TEXT(".html");
		if (!WriteUtf8(HtmlPath, MakeSnapshotHtml(Root, Width, Height, FPaths::GetBaseFilename(BasePath))))
		{
			if (OutError)
			{
				*OutError = TEXT("could not write ") + HtmlPath;
			}
			return false;
		}
		return ScreenshotHtml(HtmlPath, BasePath + TEXT(".png"), Width, Height, OutError);
	}
}
