/*
 * Turns run settings into an ordered stream of announcements, drawing requests and log lines for a
 * ConstructionOutput. DrawConstruction sets up that output, with or without a log and a watcher;
 * RunConstruction then checks the reflection count, reads the angle and draws the scene before
 * making images. Images are computed forwards from the point, light paths are traced backwards
 * from the eye, so the images must be complete first. They are stored in the caller's scene with
 * the point at index 0, so image numbers serve directly as indices.
 */
#include "construction_run.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "checked_math.h"
#include "image_chains.h"

namespace spiegel {

namespace {

// Mirrors, eye and point, drawn and logged.
void DrawScene(Scene& scene, ConstructionOutput& out) {
  // Announced before the clearing: StepRecorder moves the start of the current visit to operation
  // 0 when ClearPicture passes through it.
  out.BeginElement({ElementKind::Mirrors});
  out.ClearPicture();
  out.DrawMirrors(scene.Scheitel, scene.A, scene.Winkel);
  scene.B = SecondMirrorEnd(scene);
  {
    out.BeginElement({ElementKind::Eye});
    const std::int32_t x = RoundToInt32(scene.AugeX), y = RoundToInt32(scene.AugeY);
    out.DrawMarker(x, y, kRed);
  }
  {
    out.BeginElement({ElementKind::Point});
    const std::int32_t x = RoundToInt32(scene.PunktX), y = RoundToInt32(scene.PunktY);
    out.DrawMarker(x, y, kBlue);
  }
  // The lines of the mirrors and the eye follow all three drawings.
  out.BeginElement({ElementKind::Mirrors});
  // StepRecorder looks for a repeated element only among its last three steps, and the mirrors are
  // third from the end here. One more element in between would split them into two steps.
  out.LogPoint("Scheitel:", scene.Scheitel);
  out.LogPoint("A", scene.A);
  out.LogPoint("B", scene.B);
  out.BeginElement({ElementKind::Eye});
  out.LogPoint("Auge", scene.Auge);
}

// A leg's crossing with its mirror: path s, image l.
void LogCrossing(ConstructionOutput& out, int s, int l, double lambda, double mu, Point r) {
  // Missed crossings are logged too, so the log shows which of lambda and mu lies outside 0 to 1.
  out.LogValue("i", s);
  out.LogValue("j", l);
  out.LogValue("lambda", lambda);
  out.LogValue("mu", mu);
  out.LogPoint("r", r);
}

void DrawDirectPath(const RunSettings& run, const Scene& scene, ConstructionOutput& out) {
  out.BeginElement({ElementKind::DirectPath});
  const Color direct = HexColor(run.palette[0]);
  out.DrawSegment(scene.Punkt, scene.Auge, direct, PenStyle::Solid);
  // The colour is logged as a plain number with red in the lowest byte, so pure red gives 255.
  out.LogValue("Farbe", direct);
}

// One chain of images, each reflecting the one before, alternately in the first and the second
// mirror, and every path to the eye; the first leg off a mirror ends the whole run.
void DrawOneChain(const RunSettings& run, Scene& scene, ConstructionOutput& out) {
  auto& images = scene.PPunkt;
  const int n = run.controls.anzahl;
  images[0] = scene.Punkt;
  for (int i = 1; i <= n; ++i) {
    out.BeginElement({ElementKind::VirtualPoint, 0, i});
    // Odd images use mirror 1 and even ones mirror 2: image 3 is image 2 reflected in the line
    // through Scheitel and A.
    images[i] = ReflectPoint(images[i - 1], scene.Scheitel, i % 2 == 1 ? scene.A : scene.B);
    if (run.controls.virtuellePunkte) {
      const std::int32_t x = RoundToInt32(images[i].x), y = RoundToInt32(images[i].y);
      out.DrawMarker(x, y, kGreen);
    }
    out.LogPoint("PPunkt^[" + std::to_string(i) + "]", images[i]);
  }

  // Unless all paths are wanted, only path n is drawn. With n = 0 the loop below then runs once
  // without legs and joins point and eye; with all paths, DrawDirectPath has drawn that line and
  // the loop does not run.
  int first = n;
  if (run.controls.strahlengaenge == PathChoice::All) {
    DrawDirectPath(run, scene, out);
    first = 1;
  }

  Point r;  // written only by IntersectMirror, like lambda and mu
  double lambda = 0, mu = 0;
  for (int s = first; s <= n; ++s) {
    Point q = scene.Auge;
    // For s = 2 the line from the eye towards image 2 meets mirror 2, and from there the line
    // towards image 1 meets mirror 1; the last leg joins that crossing to the point.
    for (int l = s; l >= 1; --l) {
      const Point& mirror = l % 2 == 1 ? scene.A : scene.B;
      const bool crosses = IntersectMirror(scene.Scheitel, mirror, q, images[l], r, lambda, mu);
      // The first leg off the mirror or off the line of sight ends the whole run.
      const bool misses = crosses && (lambda < 0 || lambda > 1 || mu < 0 || mu > 1);
      out.BeginElement(
          {crosses ? (misses ? ElementKind::MissedLeg : ElementKind::Leg) : ElementKind::NoCrossing,
           s, l});
      if (crosses) {
        LogCrossing(out, s, l, lambda, mu, r);
        // Later paths are dropped as well, yet the run counts as complete and Finish is still
        // called.
        if (misses) return;
        const Color color = HexColor(run.palette[s]);
        out.DrawRay(q, r, images[l], color);
        out.LogValue("Farbe", color);
        q = r;
      }
      // After a parallel line q is unchanged, so the old start is logged again and the next leg
      // sets out from it.
      out.LogPoint("AugeNeu", q);
      out.LogPoint("PunktNeu", scene.Punkt);
    }
    out.BeginElement({ElementKind::LastLeg, s, 0});
    const Color color = HexColor(run.palette[s]);
    out.DrawSegment(scene.Punkt, q, color, PenStyle::Solid);
    out.LogValue("Farbe", color);
  }
}

// The images of chain `chain` that form, drawn and logged into `images`; returns their number.
int DrawChainImages(const RunSettings& run, const Scene& scene, int chain,
                    std::vector<Point>& images, ConstructionOutput& out) {
  const std::vector<Point> formed = ChainImages(scene, chain, run.controls.anzahl);
  const std::string_view label = chain == 1 ? "PPunkt^[" : "QPunkt^[";
  images[0] = scene.Punkt;
  for (std::size_t k = 1; k <= formed.size(); ++k) {
    const int i = static_cast<int>(k);
    out.BeginElement({ElementKind::VirtualPoint, 0, i, chain});
    images[k] = formed[k - 1];
    if (run.controls.virtuellePunkte) {
      out.DrawMarker(RoundToInt32(images[k].x), RoundToInt32(images[k].y), kGreen);
    }
    out.LogPoint(std::string(label) + std::to_string(i) + "]", images[k]);
  }
  const int count = static_cast<int>(formed.size());
  // If 5 reflections are asked for and 3 images form, the end is announced with image 3. Entries
  // beyond the returned count are not written here, so callers must stay within it.
  if (count < run.controls.anzahl) out.BeginElement({ElementKind::ChainEnd, 0, count, chain});
  return count;
}

// The path from the eye to image s of chain `chain`, leg by leg; returns whether the light
// gets through (every leg meets its mirror), else the path ends at the leg that fails.
bool DrawChainPath(const RunSettings& run, const Scene& scene, int chain, int s,
                   const std::vector<Point>& images, ConstructionOutput& out) {
  Point q = scene.Auge, r;
  double lambda = 0, mu = 0;
  for (int l = s; l >= 1; --l) {
    const Point& mirror = MirrorOf(l, chain) == 1 ? scene.A : scene.B;
    const bool crosses = IntersectMirror(scene.Scheitel, mirror, q, images[l], r, lambda, mu);
    const bool misses = crosses && (lambda < 0 || lambda > 1 || mu < 0 || mu > 1);
    out.BeginElement(
        {crosses ? (misses ? ElementKind::MissedLeg : ElementKind::Leg) : ElementKind::NoCrossing,
         s, l, chain});
    // Logged once per path and before the returns, so a path that fails on its first leg still
    // names its chain.
    if (l == s) out.LogValue("Folge", chain);
    // Unlike in DrawOneChain, a parallel line ends the path, but the caller goes on with the next
    // one.
    if (!crosses) return false;
    LogCrossing(out, s, l, lambda, mu, r);
    if (misses) return false;
    const Color color = HexColor(run.palette[s]);
    out.DrawRay(q, r, images[l], color);
    out.LogValue("Farbe", color);
    q = r;
    out.LogPoint("AugeNeu", q);
    out.LogPoint("PunktNeu", scene.Punkt);
  }
  out.BeginElement({ElementKind::LastLeg, s, 0, chain});
  const Color color = HexColor(run.palette[s]);
  out.DrawSegment(scene.Punkt, q, color, PenStyle::Solid);
  out.LogValue("Farbe", color);
  return true;
}

// "Alle Bilder": both chains with only the images that form, each image's path on its own.
void DrawBothChains(const RunSettings& run, Scene& scene, ConstructionOutput& out) {
  if (static_cast<std::size_t>(run.controls.anzahl) >= scene.QPunkt.size()) {
    throw std::out_of_range("reflection count beyond the image storage");
  }
  // A braced list is evaluated left to right, so the first chain is drawn and logged before the
  // second.
  const int formed[2] = {DrawChainImages(run, scene, 1, scene.PPunkt, out),
                         DrawChainImages(run, scene, 2, scene.QPunkt, out)};
  // A second-chain image where a first-chain one is counts once, also for being seen.
  std::vector<int> twin(static_cast<std::size_t>(formed[1]) + 1, 0);
  int distinct = formed[0];
  for (int k = 1; k <= formed[1]; ++k) {
    for (int j = 1; j <= formed[0] && !twin[k]; ++j) {
      // twin[k] holds the number of the matching first-chain image, 0 for none. Chains of 3 and 3
      // images with one match give 5 distinct images.
      if (SameImage(scene, scene.QPunkt[k], scene.PPunkt[j])) twin[k] = j;
    }
    if (!twin[k]) ++distinct;
  }
  out.BeginElement({ElementKind::ImageCount, 0, distinct});
  out.LogValue("Bilder", distinct);

  if (run.controls.strahlengaenge == PathChoice::All) DrawDirectPath(run, scene, out);
  std::vector<bool> seenFirst(static_cast<std::size_t>(formed[0]) + 1, false);
  ImageCounts counts{distinct, 0};
  for (int chain = 1; chain <= 2; ++chain) {
    const int last = formed[chain - 1];
    const std::vector<Point>& images = chain == 1 ? scene.PPunkt : scene.QPunkt;
    // Without all paths only the chain's last image is traced; an empty chain has last = 0 and is
    // skipped by s >= 1.
    for (int s = run.controls.strahlengaenge == PathChoice::All ? 1 : last; s >= 1 && s <= last;
         ++s) {
      const bool seen = DrawChainPath(run, scene, chain, s, images, out);
      if (chain == 1) {
        seenFirst[s] = seen;
        counts.seen += seen;
      } else if (!twin[s]) {
        // A twin adds to the count only if its first-chain partner was not seen, which requires
        // chain 1 to be finished before chain 2.
        counts.seen += seen;
      } else if (seen && !seenFirst[twin[s]]) {
        ++counts.seen;
      }
    }
  }
  out.CountImages(counts);
}

bool DrawAndLog(RunSettings& run, const NumberLocale& locale, MessageSink& messages,
                ConstructionOutput& out) {
  Scene& scene = run.scene;
  // Index anzahl itself is used, so the storage needs one entry more than the count; 0 reflections
  // are allowed.
  if (run.controls.anzahl < 0 ||
      static_cast<std::size_t>(run.controls.anzahl) >= scene.PPunkt.size()) {
    throw std::out_of_range("reflection count beyond the image storage");
  }
  FieldText angle(run.controls.winkel);
  // The angle must be read before DrawScene, which passes it on to draw the mirrors.
  if (!ReadFloatField(angle, scene.Winkel, locale, messages)) return false;
  DrawScene(scene, out);
  if (run.controls.alleBilder) {
    DrawBothChains(run, scene, out);
  } else {
    DrawOneChain(run, scene, out);
  }
  return true;
}

}  // namespace

bool RunConstruction(RunSettings& run, const NumberLocale& locale, MessageSink& messages,
                     ConstructionOutput& out) {
  if (!DrawAndLog(run, locale, messages, out)) return false;
  // Skipped when an exception ends the run. PictureAndLog throws here if the log overflowed, by
  // which time the picture is complete.
  out.Finish();
  return true;
}

bool DrawConstruction(RunSettings& run, Canvas& canvas, LogLines* log, const NumberLocale& locale,
                      MessageSink& messages, OutputWatcher* watcher) {
  Drawing drawing(canvas, run.view, run.scene);
  drawing.SetAuxiliaryLines(run.controls.hilfslinien);
  drawing.SetThickLines(run.controls.dickeLinien);
  std::optional<ConstructionLog> lines;
  if (log) lines.emplace(*log, locale);
  PictureAndLog output(drawing, lines ? &*lines : nullptr);
  if (!watcher) return RunConstruction(run, locale, messages, output);
  // The watcher's target starts as null and must be set before the first request; this output
  // lives only for the current call.
  watcher->Watch(output);
  return RunConstruction(run, locale, messages, *watcher);
}

bool DrawSceneOnly(RunSettings& run, Canvas& canvas, const NumberLocale& locale) {
  struct Quiet : MessageSink {
    void ShowMessage(std::string_view) override {}
  } quiet;
  FieldText angle(run.controls.winkel);
  if (!ReadFloatField(angle, run.scene.Winkel, locale, quiet)) return false;
  Drawing drawing(canvas, run.view, run.scene);
  drawing.SetThickLines(run.controls.dickeLinien);
  // With no log, DrawScene's log requests are dropped, so Finish would have nothing to report and
  // is not called.
  PictureAndLog output(drawing, nullptr);
  DrawScene(run.scene, output);
  return true;
}

}  // namespace spiegel
