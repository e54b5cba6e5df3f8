// The stage objects gallery: world 1's first act starts as usual, then its map is replaced by a
// gallery room holding one of every launcher, platform, fan, colour block and switch, hazard and turret,
// all working, with the ball dropped onto the launcher; a poison drip and a weight swinging on its
// rope hang from ceilings of their own.
#include "app/Demo.h"
#include "app/demos/GalleryStage.h"

namespace hamroll {
namespace {

using gallery::Ground;
using gallery::Placed;

MapData Gallery() {
    MapData map;
    map.StartingPoint = {2.5f, 8};
    Ground(map, 0, 17, 0);
    Ground(map, 0, 17, 1);
    Ground(map, 0, 5, 11);    // shelf: colour row
    Ground(map, 12, 17, 11);  // shelf: fan under a roof
    Ground(map, 14, 17, 17);  // the fan's roof
    Ground(map, 0, 0, 22);    // walls of the moving platform's run
    Ground(map, 10, 10, 22);
    Ground(map, 6, 9, 17);    // the poison drip's ceiling
    Ground(map, 12, 15, 22);  // the swinging weight's ceiling
    map.Objects = {
        Placed("Launcher", {2.5f, 2.5f}),
        Placed("Mushroom", {4.5f, 2.5f}),
        Placed("Thorns", {7.5f, 2.5f}),
        Placed("Spike", {9.5f, 2.5f}, "Spike!False,1,0.5"),
        Placed("Fan", {12.5f, 2.5f}),
        Placed("OneWayPlatform", {15.5f, 6.5f}),
        Placed("OneWayPlatform", {16.5f, 6.5f}),
        Placed("ColorSwitch", {1.5f, 12.5f}, "ColorBlockSwitch!0,True"),
        Placed("ColorSwitch", {3.5f, 12.5f}, "ColorBlockSwitch!1,False"),
        Placed("ColorBlock", {1.5f, 15.5f}, "ColorBlock!0,True"),
        Placed("ColorBlock", {2.5f, 15.5f}, "ColorBlock!1,False"),
        Placed("ColorBlock", {3.5f, 15.5f}, "ColorBlock!2,True"),
        Placed("ColorKey", {5.5f, 14.5f}, "ColorKey!0,False"),
        Placed("Fan", {15.5f, 12.5f}),
        Placed("MovingPlatform", {5, 22}, "MovingObject!2,0"),
        Placed("MovingSpike", {8.5f, 27.5f}, "MovingSpike!3,0"),
        Placed("BulletTurret", {16.5f, 25.5f}, "BulletGenerator!1.5,0.5,5,180"),
        Placed("ElectricTurret", {1.5f, 19.5f}, "ElectricTurret!4,0.5,2,1"),
        Placed("PoisonDrip", {7.5f, 16.5f}, "WaterDrop!1.5,0.5"),
        Placed("Tentacle", {13.5f, 21.5f}),
        Placed("Door", {16.5f, 2.5f}, "Door!-1"),
    };
    return map;
}

void ObjectsSetup(const Options&) { gallery::Start(Gallery); }

HAMROLL_DEMO("objects", ObjectsSetup);

}  // namespace
}  // namespace hamroll
