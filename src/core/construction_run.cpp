#include "construction_run.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "checked_math.h"

namespace spiegel {

namespace {

bool DrawAndLog(RunSettings& run, const NumberLocale& locale, MessageSink& messages,
                ConstructionOutput& out) {
  Scene& scene = run.scene;
  if (run.reflections < 0 || static_cast<std::size_t>(run.reflections) >= scene.PPunkt.size()) {
    throw std::out_of_range("reflection count beyond the image storage");
  }
  FieldText angle(run.angleText);
  if (!ReadFloatField(angle, scene.Winkel, locale, messages)) return false;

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
  out.LogPoint("Scheitel:", scene.Scheitel);
  out.LogPoint("A", scene.A);
  out.LogPoint("B", scene.B);
  out.BeginElement({ElementKind::Eye});
  out.LogPoint("Auge", scene.Auge);

  auto& images = scene.PPunkt;
  const int n = run.reflections;
  images[0] = scene.Punkt;
  for (int i = 1; i <= n; ++i) {
    out.BeginElement({ElementKind::VirtualPoint, 0, i});
    images[i] = ReflectPoint(images[i - 1], scene.Scheitel, i % 2 == 1 ? scene.A : scene.B);
    if (run.virtualPoints) {
      const std::int32_t x = RoundToInt32(images[i].x), y = RoundToInt32(images[i].y);
      out.DrawMarker(x, y, kGreen);
    }
    out.LogPoint("PPunkt^[" + std::to_string(i) + "]", images[i]);
  }

  int first = n;
  if (run.paths == PathChoice::All) {
    out.BeginElement({ElementKind::DirectPath});
    const Color direct = HexColor(run.palette[0]);
    out.DrawSegment(scene.Punkt, scene.Auge, direct, PenStyle::Solid);
    out.LogValue("Farbe", direct);
    first = 1;
  }

  Point r;  // written only by IntersectMirror, like lambda and mu
  double lambda = 0, mu = 0;
  for (int s = first; s <= n; ++s) {
    Point q = scene.Auge;
    for (int l = s; l >= 1; --l) {
      const Point& mirror = l % 2 == 1 ? scene.A : scene.B;
      const bool crosses = IntersectMirror(scene.Scheitel, mirror, q, images[l], r, lambda, mu);
      // The first leg off the mirror or off the line of sight ends the whole run.
      const bool misses = crosses && (lambda < 0 || lambda > 1 || mu < 0 || mu > 1);
      out.BeginElement(
          {crosses ? (misses ? ElementKind::MissedLeg : ElementKind::Leg) : ElementKind::NoCrossing,
           s, l});
      if (crosses) {
        out.LogValue("i", s);
        out.LogValue("j", l);
        out.LogValue("lambda", lambda);
        out.LogValue("mu", mu);
        out.LogPoint("r", r);
        if (misses) return true;
        const Color color = HexColor(run.palette[s]);
        out.DrawRay(q, r, images[l], color);
        out.LogValue("Farbe", color);
        q = r;
      }
      out.LogPoint("AugeNeu", q);
      out.LogPoint("PunktNeu", scene.Punkt);
    }
    out.BeginElement({ElementKind::LastLeg, s, 0});
    const Color color = HexColor(run.palette[s]);
    out.DrawSegment(scene.Punkt, q, color, PenStyle::Solid);
    out.LogValue("Farbe", color);
  }
  return true;
}

}  // namespace

bool RunConstruction(RunSettings& run, const NumberLocale& locale, MessageSink& messages,
                     ConstructionOutput& out) {
  if (!DrawAndLog(run, locale, messages, out)) return false;
  out.Finish();
  return true;
}

bool DrawConstruction(RunSettings& run, Canvas& canvas, LogLines* log, const NumberLocale& locale,
                      MessageSink& messages, OutputWatcher* watcher) {
  Drawing drawing(canvas, run.view, run.scene);
  drawing.SetAuxiliaryLines(run.auxiliaryLines);
  drawing.SetThickLines(run.thickLines);
  std::optional<ConstructionLog> lines;
  if (log) lines.emplace(*log, locale);
  PictureAndLog output(drawing, lines ? &*lines : nullptr);
  if (!watcher) return RunConstruction(run, locale, messages, output);
  watcher->Watch(output);
  return RunConstruction(run, locale, messages, *watcher);
}

}  // namespace spiegel
